#include "png_file.h"

#include <objbase.h>
#include <wincodec.h>

#include <vector>

namespace desktop {
namespace {

// Owns one COM interface pointer.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { if (m_p) m_p->Release(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    T** Out() { return &m_p; }

private:
    T* m_p = nullptr;
};

// COM for the calling thread, for as long as it lives.
class ComScope {
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() { if (SUCCEEDED(m_hr)) CoUninitialize(); }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

bool CreateFactory(ComRef<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())));
}

// Writes the picture as a 24-bit PNG into the stream.
bool Encode(IWICImagingFactory* factory, const Bitmap& bitmap, IWICStream* stream) {
    ComRef<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
        FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)))
        return false;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    if (FAILED(encoder->CreateNewFrame(frame.Out(), options.Out())) ||
        FAILED(frame->Initialize(options.Get())) ||
        FAILED(frame->SetSize(bitmap.Width(), bitmap.Height())))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) return false;

    const UINT stride = (UINT(bitmap.Width()) * 3 + 3) & ~3u;
    std::vector<BYTE> rows(size_t(stride) * bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* source = bitmap.Data() + size_t(y) * bitmap.Width();
        BYTE* target = rows.data() + size_t(y) * stride;
        for (int x = 0; x < bitmap.Width(); ++x) {
            target[3 * x] = BYTE(source[x]);
            target[3 * x + 1] = BYTE(source[x] >> 8);
            target[3 * x + 2] = BYTE(source[x] >> 16);
        }
    }
    return SUCCEEDED(frame->WritePixels(bitmap.Height(), stride, UINT(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

bool SavePng(const Bitmap& bitmap, const std::wstring& path) {
    if (bitmap.Empty()) return false;
    bool saved = false;
    {
        ComScope com;
        ComRef<IWICImagingFactory> factory;
        ComRef<IWICStream> stream;
        saved = CreateFactory(factory) && SUCCEEDED(factory->CreateStream(stream.Out())) &&
                SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
                Encode(factory.Get(), bitmap, stream.Get());
    }  // the file is closed here
    if (!saved) DeleteFileW(path.c_str());
    return saved;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    if (bitmap.Empty()) return {};
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    ComRef<IStream> memory;
    ComRef<IWICStream> stream;
    STATSTG stat{};
    if (!CreateFactory(factory) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.Out())) ||
        FAILED(factory->CreateStream(stream.Out())) || FAILED(stream->InitializeFromIStream(memory.Get())) ||
        !Encode(factory.Get(), bitmap, stream.Get()) || FAILED(memory->Stat(&stat, STATFLAG_NONAME)) ||
        stat.cbSize.QuadPart > 0x7FFFFFFF)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG read = 0;
    if (FAILED(memory->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(memory->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
        return {};
    return bytes;
}

Bitmap LoadPng(const std::wstring& path) {
    ComScope com;
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converter;
    if (!CreateFactory(factory) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0, height = 0;
    if (FAILED(converter->GetSize(&width, &height))) return {};
    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(bitmap.Data()))))
        return {};
    return bitmap;
}

bool SaveScreenshot(HWND hwnd, const std::wstring& path, bool clientOnly) {
    return SavePng(CaptureFromScreen(hwnd, clientOnly), path);
}

}  // namespace desktop
