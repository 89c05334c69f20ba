// Decodes the ten built-in pictures of a Velk.scr once, with the decoder
// the saver uses (WIC's JPEG decoder, to 24-bit BGR rows widened to 32
// bits), and prints the CPU time that took in milliseconds. That one-time
// cost is what the saver has at the start and the baseline does not: the
// benchmark measures it alone, in fresh processes, and adds it to the
// baseline's CPU over a minute.
//
//   bench_decode_pictures VELK.SCR
//
// The pictures are read from the saver's own resources, so the figure is
// of exactly the bytes it decodes. Loading the decoder is not counted.
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Release {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Com = std::unique_ptr<Interface, Release>;

struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

// The CPU time of this thread in milliseconds. Under Wine GetThreadTimes
// steps in 10 ms, coarser than the whole decoding; the kernel's account of
// the thread (schedstat, in nanoseconds) is read through drive Z: instead.
double ThreadCpuMs() {
    const HANDLE file = CreateFileA("Z:\\proc\\thread-self\\schedstat", GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char text[128] = {};
        DWORD got = 0;
        const BOOL read = ReadFile(file, text, sizeof text - 1, &got, nullptr);
        CloseHandle(file);
        if (read && got > 0) return std::strtod(text, nullptr) / 1e6;
    }
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto ms = [](FILETIME time) {
        return (static_cast<double>(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// One picture to 32-bit pixels, as the saver decodes it; the pixel count,
// or nothing when any step fails.
std::optional<size_t> Decode(IWICImagingFactory& factory, HMODULE saver, const char* name) {
    HRSRC resource = FindResourceA(saver, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL loaded = resource ? LoadResource(saver, resource) : nullptr;
    auto* bytes = static_cast<BYTE*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = resource ? SizeofResource(saver, resource) : 0;
    if (!bytes || size == 0) return std::nullopt;

    IWICStream* rawStream = nullptr;
    if (FAILED(factory.CreateStream(&rawStream))) return std::nullopt;
    const Com<IWICStream> stream(rawStream);
    IWICBitmapDecoder* rawDecoder = nullptr;
    IWICBitmapFrameDecode* rawFrame = nullptr;
    if (FAILED(stream->InitializeFromMemory(bytes, size)) ||
        FAILED(factory.CreateDecoder(GUID_ContainerFormatJpeg, nullptr, &rawDecoder))) {
        return std::nullopt;
    }
    const Com<IWICBitmapDecoder> decoder(rawDecoder);
    if (FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, &rawFrame))) {
        return std::nullopt;
    }
    const Com<IWICBitmapFrameDecode> frame(rawFrame);
    WICPixelFormatGUID format{};
    IWICBitmapSource* source = frame.get();
    Com<IWICFormatConverter> converter;
    if (FAILED(frame->GetPixelFormat(&format))) return std::nullopt;
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        IWICFormatConverter* rawConverter = nullptr;
        if (FAILED(factory.CreateFormatConverter(&rawConverter))) return std::nullopt;
        converter.reset(rawConverter);
        if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR,
                                         WICBitmapDitherTypeNone, nullptr, 0.0,
                                         WICBitmapPaletteTypeCustom))) {
            return std::nullopt;
        }
        source = converter.get();
    }
    UINT width = 0, height = 0;
    if (FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<BYTE> pixels(static_cast<size_t>(width) * 4 * height);
    if (FAILED(source->CopyPixels(nullptr, static_cast<UINT>(stride),
                                  static_cast<UINT>(stride * height), pixels.data()))) {
        return std::nullopt;
    }
    // Widened in place from the last pixel back, as the saver does.
    for (size_t row = height; row-- > 0;) {
        for (size_t x = width; x-- > 0;) {
            const BYTE* from = pixels.data() + row * stride + x * 3;
            BYTE* to = pixels.data() + (row * width + x) * 4;
            const BYTE blue = from[0], green = from[1], red = from[2];
            to[0] = blue;
            to[1] = green;
            to[2] = red;
            to[3] = 0;
        }
    }
    return static_cast<size_t>(width) * height;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_decode_pictures VELK.SCR\n");
        return 2;
    }
    const Module saver(LoadLibraryExA(argv[1], nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!saver) {
        std::fprintf(stderr, "decode_pictures: cannot open %s (error %lu)\n", argv[1],
                     GetLastError());
        return 1;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fprintf(stderr, "decode_pictures: no COM apartment\n");
        return 1;
    }
    int status = 0;
    {
        const Module codecs(LoadLibraryA("windowscodecs.dll"));
        using Create = HRESULT WINAPI(UINT, IWICImagingFactory**);
        auto* create = codecs ? reinterpret_cast<Create*>(reinterpret_cast<void*>(
                                    GetProcAddress(codecs.get(), "WICCreateImagingFactory_Proxy")))
                              : nullptr;
        IWICImagingFactory* rawFactory = nullptr;
        if (!create || FAILED(create(WINCODEC_SDK_VERSION, &rawFactory))) {
            std::fprintf(stderr, "decode_pictures: no imaging factory\n");
            CoUninitialize();
            return 1;
        }
        const Com<IWICImagingFactory> factory(rawFactory);
        const char* const names[] = {"PHOTO1", "PHOTO2", "PHOTO3", "PHOTO4", "PHOTO5",
                                     "PHOTO6", "PHOTO7", "PHOTO8", "PHOTO9", "LOGO"};
        size_t pixels = 0;
        const double before = ThreadCpuMs();
        for (const char* name : names) {
            const auto decoded = Decode(*factory, saver.get(), name);
            if (!decoded) {
                std::fprintf(stderr, "decode_pictures: %s did not decode\n", name);
                status = 1;
                break;
            }
            pixels += *decoded;
        }
        const double ms = ThreadCpuMs() - before;
        if (status == 0) {
            std::printf("%.3f\n", ms);
            std::fprintf(stderr, "decode_pictures: %zu pixels in %.3f ms of CPU\n", pixels, ms);
        }
    }
    CoUninitialize();
    return status;
}
