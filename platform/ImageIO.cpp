// ImageIO.cpp: image decoding with gdk-pixbuf, BMP and PNG encoding, safe file replacement.

#include "platform/ImageIO.h"

#include "platform/File.h"

#include "platform/Raster.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using raster::Pixel;

// Both limits apply. 16384 x 16384 is exactly 1 << 28 pixels and passes; 32767 x 32767 passes the
// side limit but fails the pixel limit.
constexpr int kMaxSide = 32767;
constexpr long long kMaxPixels = 1LL << 28;

// Does nothing when the caller passed no string. It only reads err, which stays the caller's to
// free.
void SetError(CString* pError, const char* what, const GError* err)
{
  if (!pError)
    return;
  *pError = what;
  if (err && err->message) {
    *pError += ": ";
    *pError += err->message;
  }
}

// Carries the verdict of OnSizePrepared back to LoadWith, which keeps it on its stack for as long
// as the loader can emit signals.
struct LoadGuard
{
  bool tooLarge = false;
};

// Runs inside a loader write, once the decoder knows the dimensions. It cannot return a failure,
// so it sets the flag that LoadWith tests after closing.
void OnSizePrepared(GdkPixbufLoader* loader, int w, int h, gpointer user)
{
  // The product is taken in 64 bits, and only after both sides have passed their own limit.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
    static_cast<LoadGuard*>(user)->tooLarge = true;
    // Keep the decoder from allocating the huge image; the result is refused below.
    gdk_pixbuf_loader_set_size(loader, 1, 1);
  }
}

// Converts the decoded pixels into a new cairo surface and hands that to the bitmap. The bitmap is
// not touched until the pixels are complete, so the earlier failures leave it as it was.
BOOL FromPixbuf(GdkPixbuf* pb, CBitmap& bitmap, CString* pError)
{
  if (!pb || gdk_pixbuf_get_colorspace(pb) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pb) != 8) {
    SetError(pError, "unsupported pixel format", nullptr);
    return FALSE;
  }
  const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
  const int channels = gdk_pixbuf_get_n_channels(pb);
  const bool alpha = gdk_pixbuf_get_has_alpha(pb);
  // Alpha is read from the fourth byte, so it needs four channels. Four channels without alpha are
  // accepted and the fourth byte is ignored.
  if (w <= 0 || h <= 0 || (channels != 3 && channels != 4) || (alpha && channels != 4)) {
    SetError(pError, "unsupported pixel format", nullptr);
    return FALSE;
  }
  cairo_surface_t* s = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    SetError(pError, "out of memory", nullptr);
    return FALSE;
  }
  const guchar* src = gdk_pixbuf_read_pixels(pb);
  // Each side has its own row length, which may include padding, so rows are found by stride and
  // not by width times pixel size.
  const int rowstride = gdk_pixbuf_get_rowstride(pb);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const guchar* r = src + static_cast<ptrdiff_t>(y) * rowstride;
    auto* d = reinterpret_cast<Pixel*>(dst + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const guchar* p = r + x * channels;
      if (alpha) {
        // Cairo keeps colours premultiplied by alpha.
        const Pixel a = p[3];
        // Adding 127 rounds to nearest: c = 201 with a = 128 gives 25855 / 255 = 101, where plain
        // division gives 100. The result never exceeds a, as premultiplied colour requires.
        auto pre = [a](Pixel c) { return (c * a + 127) / 255; };
        d[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
      } else {
        d[x] = raster::kAlpha | (Pixel(p[0]) << 16) | (Pixel(p[1]) << 8) | p[2];
      }
    }
  }
  // Cairo must be told that the pixels were written behind its back before the surface is used
  // again.
  cairo_surface_mark_dirty(s);
  const BOOL ok = bitmap.AttachSurface(s);
  // Drops this function's own reference, whether or not the bitmap accepted the surface.
  cairo_surface_destroy(s);
  return ok;
}

// Feeds bytes through a loader; 'feed' returns false on a read error.
template <typename Feed>
BOOL LoadWith(Feed&& feed, CBitmap& bitmap, CString* pError)
{
  // The loader is written to, closed, read and released in that order. Every path reaches the
  // release at the end.
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  LoadGuard guard;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
  GError* err = nullptr;
  // After a first error further writes are refused, because a GError that is already set must not
  // be set again.
  bool ok = feed([&](const guchar* p, size_t n) { return err == nullptr && gdk_pixbuf_loader_write(loader, p, n, &err); });
  // Closing makes the decoder finish, and can itself report an error, for example on truncated
  // data. It is needed even after a failed write, but then without an error slot, so the first
  // error is kept.
  if (!gdk_pixbuf_loader_close(loader, err ? nullptr : &err))
    ok = false;
  BOOL result = FALSE;
  if (!ok || err) {
    SetError(pError, "cannot decode the image", err);
  } else if (guard.tooLarge) {
    SetError(pError, "the image is too large", nullptr);
  } else {
    // The pixbuf belongs to the loader, so it must be converted before the loader is released.
    GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader);
    if (!pb)
      SetError(pError, "cannot decode the image", nullptr);
    else
      result = FromPixbuf(pb, bitmap, pError);
  }
  if (err)
    g_error_free(err);
  g_object_unref(loader);
  return result;
}

/// An image file is replaced as every other file: beside the target, then renamed.
BOOL ReplaceFile(const char* pszPath, const std::string& bytes)
{
  // Empty bytes mean that the encoder failed; stopping here keeps the existing file from being
  // replaced by nothing.
  if (!pszPath || !*pszPath || bytes.empty())
    return FALSE;
  return ReplaceFileContents(pszPath, bytes);
}

// Appends the value's bytes just as they lie in memory, so T must already have the file's layout
// and byte order.
template <typename T>
void Put(std::string& out, T v)
{
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Cairo calls this repeatedly with successive pieces of the file; closure is the string that
// collects them.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length)
{
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

BOOL ImageLoad(LPCTSTR lpszPath, CBitmap& bitmap, CString* pError)
{
  if (!lpszPath || !*lpszPath) {
    SetError(pError, "no file name", nullptr);
    return FALSE;
  }
  FILE* f = std::fopen(lpszPath, "rbe");
  if (!f) {
    SetError(pError, "cannot open the file", nullptr);
    return FALSE;
  }
  const BOOL ok = LoadWith(
      [f](auto&& write) {
        guchar buf[65536];
        size_t n;
        // Feeds the file in blocks of up to 64 KiB and stops reading at the first block the
        // decoder refuses.
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
          if (!write(buf, n))
            return false;
        // fread returns 0 both at the end of the file and on an error; only ferror tells them
        // apart.
        return !std::ferror(f);
      },
      bitmap, pError);
  std::fclose(f);
  return ok;
}

BOOL ImageLoadMemory(const void* pData, size_t nSize, CBitmap& bitmap, CString* pError)
{
  if (!pData || nSize == 0) {
    SetError(pError, "no image data", nullptr);
    return FALSE;
  }
  return LoadWith([&](auto&& write) { return write(static_cast<const guchar*>(pData), nSize); }, bitmap, pError);
}

// Our own writer: gdk-pixbuf's BMP saver fills row padding with uninitialised heap bytes, so
// one picture would give different files, and it drops alpha where we flatten onto white.
std::string ImageEncodeBmp(const CBitmap& bitmap)
{
  cairo_surface_t* s = bitmap.GetSurface();
  if (!s)
    return {};
  // Finishes pending cairo drawing so that the direct pixel reads below see it.
  cairo_surface_flush(s);
  const int w = bitmap.Width(), h = bitmap.Height();
  const bool alpha = bitmap.HasAlpha();
  const size_t rowBytes = DibRowBytes(w, 24);
  const size_t image = rowBytes * static_cast<size_t>(h);
  const size_t offBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  // The header's size fields are 32 bits wide, so a larger file cannot be described.
  if (image + offBits > 0xFFFFFFFFu)
    return {};
  std::string out;
  out.reserve(offBits + image);
  Put(out, BITMAPFILEHEADER{0x4D42, static_cast<DWORD>(offBits + image), 0, 0, static_cast<DWORD>(offBits)});
  // A positive height declares the rows bottom-up, which the loop below must match by starting at
  // h - 1.
  Put(out, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, static_cast<DWORD>(image), 3780, 3780, 0, 0});
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // One buffer serves all rows. Only the first 3 * w bytes are overwritten, so the padding stays
  // zero and the same picture gives the same file.
  std::string row(rowBytes, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const auto* r = reinterpret_cast<const Pixel*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      Pixel p = r[x];
      // Half-transparent red, stored as 0x80800000, has back = 127 and becomes (255, 127, 127). No
      // channel exceeds its alpha, so the sums stay within 255 and do not spill into the next
      // channel.
      if (alpha) {
        // Premultiplied colour over white.
        const Pixel back = 255 - (p >> 24);
        p = ((((p >> 16) & 0xFF) + back) << 16) | ((((p >> 8) & 0xFF) + back) << 8) | ((p & 0xFF) + back);
      }
      // BMP stores the bytes as blue, green, red.
      row[3 * static_cast<size_t>(x)] = static_cast<char>(p & 0xFF);
      row[3 * static_cast<size_t>(x) + 1] = static_cast<char>((p >> 8) & 0xFF);
      row[3 * static_cast<size_t>(x) + 2] = static_cast<char>((p >> 16) & 0xFF);
    }
    out += row;
  }
  return out;
}

std::string ImageEncodePng(const CBitmap& bitmap)
{
  cairo_surface_t* s = bitmap.GetSurface();
  if (!s)
    return {};
  std::string out;
  // A failure partway leaves a partial file in out, which is dropped in favour of an empty string.
  if (cairo_surface_write_to_png_stream(s, AppendPng, &out) != CAIRO_STATUS_SUCCESS)
    return {};
  return out;
}

BOOL ImageSaveBmp(const CBitmap& bitmap, LPCTSTR lpszPath) { return ReplaceFile(lpszPath, ImageEncodeBmp(bitmap)); }

BOOL ImageSavePng(const CBitmap& bitmap, LPCTSTR lpszPath) { return ReplaceFile(lpszPath, ImageEncodePng(bitmap)); }
