/*
 * Reads pictures off the screen as pixels and decides which known photograph they show, if one at
 * all. A capture becomes an Image, repeated captures prove it steady, the box of non-background
 * pixels is cut out of it, and that box is compared with the decoded photographs; WaitForPicture
 * and NextPictures run this chain in a loop. WIC decodes the reference pictures and writes PNG
 * files, with COM held for the length of one operation. The decoded photographs are the state kept
 * between calls.
 */
#include "tests/wine/cover_support.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "tests/wine/support/builds.h"
#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/screen.h"
#include "tests/wine/support/windows.h"

namespace velk::wine {
namespace {

using win32::ComPtr;

// The length -1 makes the conversion include the terminator, so "abc" yields 4 and is cut to 3. A
// failed conversion returns 0 and gives an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(),
                                             static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

// Turns a failure code into an exception that names the step. Success codes other than S_OK, such
// as S_FALSE, pass.
void Check(HRESULT result, const char* what) {
    if (FAILED(result)) {
        char text[128];
        std::snprintf(text, sizeof text, "%s failed with 0x%08lx", what,
                      static_cast<unsigned long>(result));
        throw std::runtime_error(text);
    }
}

// COM for the calling thread, for as long as one WIC operation takes.
class ComScope {
public:
    // S_FALSE, for a thread that already has COM, counts as success and also needs its
    // CoUninitialize. A thread in another apartment mode makes the call fail, and then there is
    // nothing to undo.
    ComScope() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialised_) ::CoUninitialize();
    }
    // A copy would call CoUninitialize a second time for one initialisation.
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// The calling thread must have COM initialised, so callers hold a ComScope first.
ComPtr<IWICImagingFactory> ImagingFactory() {
    ComPtr<IWICImagingFactory> factory;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(factory.put())),
          "creating the WIC factory");
    return factory;
}

// A COLORREF holds red at shift 0, green at 8 and blue at 16: 0x00996633 with shift 8 gives 0x66.
int Channel(COLORREF colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

// Wine shows the Linux file system as drive Z:.
Image CaptureScreen() {
    const Screenshot shot = Screenshot::Capture();
    Image image(shot.Width(), shot.Height());
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) image.Set(x, y, shot.At(x, y));
    }
    return image;
}

// Takes at least two captures, even with a timeout of 0. The deadline is looked at after a
// mismatch, so a matching pair that comes late is still returned.
Image CaptureSteady(DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    Image previous = CaptureScreen();
    for (;;) {
        ::Sleep(20);
        Image current = CaptureScreen();
        bool same = true;
        // Both loops stop at the first difference. The indices come from the newer capture, so
        // both must have the same size.
        for (int y = 0; y < current.Height() && same; ++y) {
            for (int x = 0; x < current.Width(); ++x) {
                if (current.At(x, y) != previous.At(x, y)) {
                    same = false;
                    break;
                }
            }
        }
        if (same) return current;
        if (::GetTickCount64() > deadline) {
            throw std::runtime_error("the screen did not hold still");
        }
        // The newer capture becomes the reference, so the comparison is between neighbours in time
        // and not with the first screen.
        previous = std::move(current);
    }
}

Image DecodePicture(const std::string& fileName) {
    // Declared before the interface pointers, so that it is destroyed after they have released
    // their objects.
    const ComScope com;
    const ComPtr<IWICImagingFactory> factory = ImagingFactory();
    const std::wstring path = Wide(ToWindowsPath(std::string(VELK_PICTURES_DIR "/") + fileName));
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                             WICDecodeMetadataCacheOnDemand, decoder.put()),
          "opening the picture");
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.put()), "reading the picture's frame");
    // Whatever format the file has, the converter delivers four bytes per pixel, which the buffer
    // size and the indexing below rely on.
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.put()), "creating a format converter");
    Check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom),
          "converting the picture");
    UINT width = 0, height = 0;
    Check(converter->GetSize(&width, &height), "reading the picture's size");
    std::vector<BYTE> bgra(static_cast<size_t>(width) * height * 4);
    // The null rectangle asks for the whole picture. A width of 321 gives rows of 1284 bytes
    // without padding.
    Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgra.size()), bgra.data()),
          "decoding the picture");

    Image image(static_cast<int>(width), static_cast<int>(height));
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            // Bytes lie as blue, green, red, alpha, hence the reversed order for RGB; alpha is
            // dropped. At width 321, pixel (2, 1) starts at byte (321 + 2) * 4 = 1292.
            const BYTE* pixel = &bgra[(static_cast<size_t>(y) * width + x) * 4];
            image.Set(static_cast<int>(x), static_cast<int>(y), RGB(pixel[2], pixel[1], pixel[0]));
        }
    }
    return image;
}

std::string ScreenshotPath(const std::string& name) {
    return ToWindowsPath(ScreenshotDir() + "/" + name + ".png");
}

bool SaveScreenshot(const Image& image, const std::string& name) {
    // Stays outside the try block, so the interfaces are released before COM is, on success and on
    // failure.
    const ComScope com;
    try {
        const ComPtr<IWICImagingFactory> factory = ImagingFactory();
        ComPtr<IWICStream> stream;
        Check(factory->CreateStream(stream.put()), "creating a stream");
        Check(stream->InitializeFromFilename(Wide(ScreenshotPath(name)).c_str(), GENERIC_WRITE),
              "creating the PNG file");
        ComPtr<IWICBitmapEncoder> encoder;
        Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()),
              "creating a PNG encoder");
        Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "starting the PNG");
        ComPtr<IWICBitmapFrameEncode> frame;
        Check(encoder->CreateNewFrame(frame.put(), nullptr), "adding a frame");
        Check(frame->Initialize(nullptr), "starting the frame");
        Check(frame->SetSize(static_cast<UINT>(image.Width()), static_cast<UINT>(image.Height())),
              "sizing the frame");
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        Check(frame->SetPixelFormat(&format), "choosing the pixel format");
        // SetPixelFormat writes back the format the encoder will really use. The rows below are
        // laid out as 24-bit BGR and would be misread in another one.
        if (format != GUID_WICPixelFormat24bppBGR) return false;

        // Rounds a row up to a multiple of four bytes: 321 pixels take 963 bytes and get a stride
        // of 964. The padding stays zero from the vector's initialisation.
        const UINT stride = (static_cast<UINT>(image.Width()) * 3 + 3) & ~3u;
        std::vector<BYTE> rows(static_cast<size_t>(stride) * image.Height());
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                BYTE* pixel = &rows[static_cast<size_t>(y) * stride + x * 3];
                const COLORREF colour = image.At(x, y);
                pixel[0] = GetBValue(colour);
                pixel[1] = GetGValue(colour);
                pixel[2] = GetRValue(colour);
            }
        }
        Check(frame->WritePixels(static_cast<UINT>(image.Height()), stride,
                                 static_cast<UINT>(rows.size()), rows.data()),
              "writing the pixels");
        // The frame has to be committed before the encoder that contains it.
        Check(frame->Commit(), "finishing the frame");
        Check(encoder->Commit(), "finishing the PNG");
        return true;
    } catch (const std::runtime_error&) {
        // Failures reported by Check end here as false; other exception types, such as
        // std::bad_alloc, still reach the caller.
        return false;
    }
}

// The right and bottom edges of the area are exclusive, and the area must lie inside the image
// because At does not check. Two separate pictures in the area would give one box around both.
std::optional<Box> FindPicture(const Image& image, COLORREF background, const RECT& area) {
    // The bounds start inside out, so the first differing pixel sets all four. If there is none,
    // right stays below left, which is the test for an empty result.
    int left = area.right, top = area.bottom, right = area.left - 1, bottom = area.top - 1;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (image.At(x, y) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return std::nullopt;
    // The bounds are inclusive, hence the + 1: columns 100 to 420 are 321 pixels wide.
    return Box{left, top, right - left + 1, bottom - top + 1};
}

int CountOtherThan(const Image& image, COLORREF background, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += image.At(x, y) != background;
    }
    return count;
}

// Takes the position from the box but the size from the picture; a box of another size goes
// unnoticed here.
Likeness Compare(const Image& image, const Box& at, const Image& picture) {
    if (at.left < 0 || at.top < 0 || at.left + picture.Width() > image.Width() ||
        at.top + picture.Height() > image.Height()) {
        return {255.0, 1.0};  // the picture does not even fit where it is looked for
    }
    double total = 0;
    long outliers = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF seen = image.At(at.left + x, at.top + y);
            const COLORREF expected = picture.At(x, y);
            // A pixel counts as one outlier at most, by its worst channel. Differences of 10, 70
            // and 30 add 110 to the total and, as 70 exceeds 64, one outlier.
            int worst = 0;
            for (const int shift : {0, 8, 16}) {
                const int difference = std::abs(Channel(seen, shift) - Channel(expected, shift));
                total += difference;
                worst = std::max(worst, difference);
            }
            outliers += worst > kOutlierLimit;
        }
    }
    const double pixels = static_cast<double>(picture.Width()) * picture.Height();
    return {total / (pixels * 3), static_cast<double>(outliers) / pixels};
}

bool Matches(const Likeness& likeness) {
    return likeness.meanDifference < kMaxMeanDifference &&
           likeness.outlierShare < kMaxOutlierShare;
}

int IdentifyPhotograph(const Image& image, const Box& box) {
    // Decoded once per test program: the pictures do not change.
    static std::vector<Image> decoded;
    if (decoded.empty()) {
        for (const Photograph& photograph : kPhotographs) {
            decoded.push_back(DecodePicture(photograph.file));
        }
    }
    for (size_t i = 0; i < std::size(kPhotographs); ++i) {
        const Image& picture = decoded[i];
        // Compare ignores the box's size, so it is checked here. Photographs 6 and 7 are both 300
        // by 300, and their pixels tell them apart.
        if (picture.Width() != box.width || picture.Height() != box.height) continue;
        if (Matches(Compare(image, box, picture))) return kPhotographs[i].index;
    }
    // The indices in the table start at 1, which leaves 0 free for no match.
    return 0;
}

std::optional<Shown> WaitForPicture(COLORREF background, const RECT& area, const Shown* after,
                                    DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    // A timeout of 0 returns without a capture. CaptureSteady has its own limit, so a round begun
    // in time may end after the deadline or throw.
    while (::GetTickCount64() < deadline) {
        Image screen = CaptureSteady();
        // Read before the search, so that the decoding in the first IdentifyPhotograph call does
        // not make the picture seem later.
        const ULONGLONG seenAt = ::GetTickCount64();
        const std::optional<Box> box = FindPicture(screen, background, area);
        if (!box) continue;
        const int photograph = IdentifyPhotograph(screen, *box);
        // The same photograph at the same place counts as no change, even if the area was blank in
        // between. Two unknown pictures, both 0, are told apart by their boxes alone.
        if (after && photograph == after->photograph && box->left == after->box.left &&
            box->top == after->box.top && box->width == after->box.width &&
            box->height == after->box.height) {
            continue;
        }
        return Shown{std::move(screen), *box, photograph, seenAt};
    }
    return std::nullopt;
}

std::vector<Shown> NextPictures(COLORREF background, const RECT& area, int ticks, DWORD eachMs,
                                const Shown* after) {
    std::vector<Shown> shown;
    while (static_cast<int>(shown.size()) < ticks) {
        // The last picture found is the reference for the next. The pointer into the vector is
        // used up before push_back can move the elements.
        std::optional<Shown> next =
            WaitForPicture(background, area, shown.empty() ? after : &shown.back(), eachMs);
        // Each wait has the full eachMs; the first that runs out ends the series, and the pictures
        // found so far are returned.
        if (!next) break;
        shown.push_back(std::move(*next));
    }
    return shown;
}

bool StoreCoverSettings(COLORREF background, int imageDuration, int randomOrder) {
    // Stops at the first setting that cannot be stored and leaves the later ones as they were. The
    // colour goes in as its COLORREF number: RGB(0x33, 0x66, 0x99) becomes 10053171.
    return RegAdd("BgColor", std::to_string(background)) &&
           RegAdd("ImageDuration", std::to_string(imageDuration)) &&
           RegAdd("RandomOrder", std::to_string(randomOrder));
}

win32::UniqueKernelHandle OpenProcessById(DWORD processId) {
    // SYNCHRONIZE permits the wait and the query right permits reading the exit code, both needed
    // by WaitForProcessEnd.
    return win32::UniqueKernelHandle(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
}

bool WaitForProcessEnd(HANDLE process, DWORD timeoutMs, DWORD* exitCode) {
    // A null handle, a timeout and a failed wait all give false and leave exitCode untouched.
    if (process == nullptr || ::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    // Read after the wait, since a running process would report STILL_ACTIVE instead of its exit
    // code.
    if (exitCode) ::GetExitCodeProcess(process, exitCode);
    return true;
}

}  // namespace velk::wine
