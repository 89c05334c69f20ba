#include <windows.h>
#include <wincodec.h>

#include "platform/win32/pictures.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/errors.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_library.h"

namespace velk::win32 {
namespace {

// A picture's words are DIB rows only where a word's bytes come blue first.
static_assert(std::endian::native == std::endian::little);

void Check(HRESULT result) {
    if (FAILED(result)) Raise(ErrorNumber::InvalidPropertyValue);
}

// The bytes of an RCDATA resource of the executable. Resource memory lives
// as long as the module, so nothing is released.
std::pair<const BYTE*, DWORD> ResourceBytes(const char* name) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC resource = ::FindResourceA(module, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (resource == nullptr) Raise(ErrorNumber::InvalidPropertyValue);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = ::SizeofResource(module, resource);
    if (bytes == nullptr || size == 0) Raise(ErrorNumber::InvalidPropertyValue);
    return {static_cast<const BYTE*>(bytes), size};
}

// Bytes from one of the decoder's 24-bit rows to the next: DIB rows are
// padded to 4 bytes.
size_t DecodedStride(size_t width) { return (width * 3 + 3) & ~size_t{3}; }

forms::Picture DecodeResource(IWICImagingFactory& factory, const char* name) {
    const auto [bytes, size] = ResourceBytes(name);

    // The decoder's own stream reads the resource in place.
    ComPtr<IWICStream> stream;
    Check(factory.CreateStream(stream.put()));
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size));

    // Every picture of the program is a JPEG: its decoder is asked for by
    // name rather than found by trying each installed one on the bytes.
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory.CreateDecoder(GUID_ContainerFormatJpeg, nullptr, decoder.put()));
    Check(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand));
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.put()));
    // A colour JPEG decodes to 24-bit BGR, the layout of a 24-bit DIB, and
    // is copied straight into it; any other coding goes through a converter.
    WICPixelFormatGUID format{};
    Check(frame->GetPixelFormat(&format));
    ComPtr<IWICFormatConverter> converter;
    IWICBitmapSource* source = frame.get();
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        Check(factory.CreateFormatConverter(converter.put()));
        Check(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                    WICBitmapDitherTypeNone, nullptr, 0.0,
                                    WICBitmapPaletteTypeCustom));
        source = converter.get();
    }
    UINT width = 0, height = 0;
    Check(source->GetSize(&width, &height));
    // Far beyond any picture of the program, and small enough that the
    // byte count below stays within 32 bits.
    if (width == 0 || height == 0 || width > 0x4000 || height > 0x4000) {
        Raise(ErrorNumber::InvalidPropertyValue);
    }

    // The rows come as 24-bit BGR; the buffer is reserved for the words
    // they become once the decoder is gone, so that widening them needs no
    // second buffer (untouched, the reserve is not yet memory in use while
    // the decoder is loaded). A padded 24-bit row is a whole number of
    // words and never longer than the row of words.
    forms::Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    const size_t stride = DecodedStride(width);
    picture.words.reserve(static_cast<size_t>(width) * height);
    picture.words.resize(stride / 4 * height);
    Check(source->CopyPixels(nullptr, static_cast<UINT>(stride),
                             static_cast<UINT>(picture.words.size() * 4),
                             reinterpret_cast<BYTE*>(picture.words.data())));
    return picture;
}

// Turns the decoder's padded 24-bit rows into unpadded words in the same
// buffer, from the last pixel back, so that no pixel is overwritten before
// it is read: each word lies at or after its 24-bit self.
void WidenToSurfaceLayout(forms::Picture& picture) {
    if (picture.Empty()) return;
    const size_t width = static_cast<size_t>(picture.width);
    const size_t stride = DecodedStride(width);
    picture.words.resize(width * static_cast<size_t>(picture.height));
    uint32_t* const words = picture.words.data();
    const BYTE* const bytes = reinterpret_cast<const BYTE*>(words);
    for (size_t row = static_cast<size_t>(picture.height); row-- > 0;) {
        const BYTE* from = bytes + row * stride;
        uint32_t* to = words + row * width;
        for (size_t x = width; x-- > 0;) {
            const uint32_t blue = from[x * 3], green = from[x * 3 + 1], red = from[x * 3 + 2];
            to[x] = red << 16 | green << 8 | blue;
        }
    }
}

// A COM apartment on this thread for as long as the pictures decode: the
// decoder may create its codec objects through COM, which Windows allows
// only inside an apartment. COM itself is loaded by name, like the decoder,
// so that it is not kept for the rest of the run.
class ComApartment {
public:
    ComApartment() : com_("ole32.dll") {
        auto* initialize = com_.Find<HRESULT WINAPI(void*, DWORD)>("CoInitializeEx");
        joined_ = initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }
    ~ComApartment() {
        if (!joined_) return;
        if (auto* uninitialize = com_.Find<void WINAPI()>("CoUninitialize")) uninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    SystemLibrary com_;
    bool joined_ = false;
};

// The built-in picture an image control of the design names, if any.
const char* PictureOf(const forms::Control& control) {
    return control.Kind() == forms::ControlKind::Image ? control.Design().picture : nullptr;
}

// The decoder is loaded only while the pictures are decoded, straight from
// its DLL: once the factory is released and the DLL freed, the saver no
// longer carries the decoder's code and libraries (about 2 MB) for the
// hours it runs.
std::vector<forms::Picture> DecodeWithLoadedDecoder(const forms::Form& form) {
    std::vector<forms::Picture> pictures(form.Controls().size());
    const ComApartment apartment;  // outlives the decoder and its objects
    const SystemLibrary codecs("windowscodecs.dll");
    auto* create = codecs.Find<HRESULT WINAPI(UINT, IWICImagingFactory**)>(
        "WICCreateImagingFactory_Proxy");
    if (create == nullptr) Raise(ErrorNumber::InvalidPropertyValue);
    ComPtr<IWICImagingFactory> factory;  // released before the DLL goes
    Check(create(WINCODEC_SDK_VERSION, factory.put()));
    for (const auto& control : form.Controls()) {
        if (const char* name = PictureOf(*control)) {
            const auto place = static_cast<size_t>(control->Ordinal());
            pictures[place] = DecodeResource(*factory.get(), name);
        }
    }
    return pictures;
}

}  // namespace

BITMAPINFO DibHeader(const forms::Picture& picture, int rows) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -rows;  // top-down, as the decoder delivers rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The pictures are widened only after the decoder has gone, so that the
// most memory the saver ever holds (the decoder and every picture at once)
// does not grow by the wider rows.
std::vector<forms::Picture> DecodeFormPictures(const forms::Form& form) {
    if (!HasPictures(form)) return std::vector<forms::Picture>(form.Controls().size());
    std::vector<forms::Picture> pictures = DecodeWithLoadedDecoder(form);
    for (forms::Picture& picture : pictures) WidenToSurfaceLayout(picture);
    return pictures;
}

bool HasPictures(const forms::Form& form) {
    for (const auto& control : form.Controls()) {
        if (PictureOf(*control)) return true;
    }
    return false;
}

}  // namespace velk::win32
