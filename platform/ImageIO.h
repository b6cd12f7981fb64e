#pragma once
// ImageIO.h: reading images (BMP, PNG, JPEG, GIF, ICO, TGA and the other formats gdk-pixbuf
// decodes) into CBitmaps, and writing bitmaps as BMP and PNG.

#include "platform/Bitmap.h"

#include <cstddef>
#include <string>

/// Decodes an image file (the first frame of an animation). Images with transparency keep
/// it (the bitmap has alpha); others give an RGB bitmap. On failure returns FALSE, leaves the
/// bitmap as it was and, when pError is given, says why.
BOOL ImageLoad(LPCTSTR lpszPath, CBitmap& bitmap, CString* pError = nullptr);
/// The same for an image held in memory.
BOOL ImageLoadMemory(const void* pData, size_t nSize, CBitmap& bitmap, CString* pError = nullptr);

/// The bitmap as a 24-bit bottom-up BMP file (alpha, if any, flattened onto white); empty
/// when the bitmap is.
std::string ImageEncodeBmp(const CBitmap& bitmap);
/// The bitmap as a PNG file (RGBA when it has alpha); empty on failure.
std::string ImageEncodePng(const CBitmap& bitmap);

/// Writes the file through a temporary file in the same folder, renamed over the target only
/// when complete; on failure the old file stays as it was and FALSE is returned.
BOOL ImageSaveBmp(const CBitmap& bitmap, LPCTSTR lpszPath);
BOOL ImageSavePng(const CBitmap& bitmap, LPCTSTR lpszPath);
