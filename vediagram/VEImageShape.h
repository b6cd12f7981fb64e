#pragma once
// VEImageShape.h: CVEImageShape, the library's image shape, with its counted image objects (CVEDrawImage and kin) and the shared image cache (CVEImageData).

#include "vediagram/VEBitmap.h"
#include "vediagram/VEGeometry.h"
#include "vediagram/VEPortShapes.h"

#include "platform/CString.h"
#include "platform/Collections.h"

#include <memory>
#include <utility>
#include <vector>

/// A counted pointer to an object with AddRef and Release: copying adds a reference, the
/// destructor and reset give one back.
template <class T>
class CVERefPtr
{
public:
  CVERefPtr() = default;
  /// Shares p: adds a reference of its own.
  explicit CVERefPtr(T* p) : m_p(p)
  {
    if (m_p)
      m_p->AddRef();
  }
  /// Takes over the one reference the caller holds (a new object's first reference).
  static CVERefPtr Adopt(T* p)
  {
    CVERefPtr r;
    r.m_p = p;
    return r;
  }
  CVERefPtr(const CVERefPtr& o) : CVERefPtr(o.m_p) {}
  CVERefPtr(CVERefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  CVERefPtr& operator=(CVERefPtr o) noexcept
  {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~CVERefPtr() { reset(); }

  void reset()
  {
    if (T* p = std::exchange(m_p, nullptr))
      p->Release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }

private:
  T* m_p = nullptr;
};

/// An image read from a file, shared by every image shape that shows that file. Counted: a
/// new object holds one reference for its creator; Release deletes it at 0.
class CVEDrawImage
{
public:
  CVEDrawImage() = default;
  virtual ~CVEDrawImage() = default;
  CVEDrawImage(const CVEDrawImage&) = delete;
  CVEDrawImage& operator=(const CVEDrawImage&) = delete;

  long AddRef() { return ++m_nRef; }
  long Release();
  long GetRefCount() const { return m_nRef; }

  /// The pixels (no pixel data before a successful read).
  CVEBitmap* GetBitmap() { return &m_bitmap; }
  const CVEBitmap* GetBitmap() const { return &m_bitmap; }
  /// The file the image was read from: the cache's key.
  const CString& GetFileName() const { return m_strFileName; }
  void SetFileName(const CString& strFileName) { m_strFileName = strFileName; }

  /// Reads the file into the bitmap (CVEBitmap::Read); FALSE leaves no pixel data. Classes of
  /// formats with frames read with their own Read.
  virtual BOOL Read(const CString& strPath) { return m_bitmap.Read(strPath); }

protected:
  CVEBitmap m_bitmap;
  CString m_strFileName;

private:
  long m_nRef = 1;
};

/// The image objects of the formats with a type code of their own. The image loader decodes
/// every one of them, so they differ only in kind; GIF and MNG show their first frame.
class CVEDrawImagePCX : public CVEDrawImage
{
};
class CVEDrawImageJPEG : public CVEDrawImage
{
};
class CVEDrawImagePNG : public CVEDrawImage
{
};
class CVEDrawImageTGA : public CVEDrawImage
{
};
class CVEDrawImageGIF : public CVEDrawImage
{
public:
  BOOL Read(const CString& strPath) override { return m_bitmap.Read(strPath); }
};
class CVEDrawImageMNG : public CVEDrawImage
{
public:
  BOOL Read(const CString& strPath) override { return m_bitmap.Read(strPath); }
};

using CVEDrawImagePtr = CVERefPtr<CVEDrawImage>;

/// The image objects of image shapes, one per file name, so that shapes showing the same file
/// share its pixels. The cache holds a reference to each entry.
class CVEImageData
{
public:
  CVEImageData() = default;
  CVEImageData(const CVEImageData&) = delete;
  CVEImageData& operator=(const CVEImageData&) = delete;
  ~CVEImageData() = default;

  /// The cached image of pImage's file name when there is one, else pImage itself, which the
  /// cache now keeps too. An image without a file name is not cached and is returned as it is;
  /// null gives null. The result is borrowed: AddRef it to keep it.
  CVEDrawImage* FindImage(CVEDrawImage* pImage);
  /// Drops the entries that no one else holds any more. Images that shapes show stay, so
  /// shapes of other documents keep sharing them.
  void RemoveData();
  /// Drops every entry (shapes keep their own references).
  void RemoveAll() { m_images.clear(); }
  int GetCount() const { return static_cast<int>(m_images.size()); }

private:
  std::vector<CVEDrawImagePtr> m_images;
};

/// The image prepared for drawing at an angle (tenths of a degree): the shape draws this
/// copy, turned, when it holds pixels.
class VEImageObj
{
public:
  /// Copies the source's pixels (none for null or an empty source).
  void RebuildImage(const CVEBitmap* pSource);
  void Clear() { m_bitmap.Clear(); }
  BOOL HasImage() const { return m_bitmap.HasData(); }
  CVEBitmap& GetBitmap() { return m_bitmap; }

  int m_nAngle = 0;

private:
  CVEBitmap m_bitmap;
};

/// A shape that shows one image file scaled into its rectangle. The file is read through the
/// shared cache (m_ImageData) when the image is loaded and again after the shape is loaded
/// from an archive (no pixels are stored). A file that is missing or cannot be decoded leaves
/// the shape without an image, and it draws a cross in its rectangle instead.
///
/// The derived image shapes of the programs work on the protected members below by role.
class CVEImageShape : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVEImageShape)

public:
  CVEImageShape();
  /// Shares the source's image.
  CVEImageShape(const CVEImageShape& src);
  CVEImageShape& operator=(const CVEImageShape& src);
  ~CVEImageShape() override;

  /// The base's Create, then the default ports unless the shape has ports already.
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The ports shape's data, then WORD version 1, the two stored values, the image type and
  /// the image path. Loading reads the image again when the path is not empty.
  void Serialize(CArchive& ar) override;

  /// Reads an image file of a type code: 0 and the unknown codes the bitmap reader (the
  /// unknown ones then the colour reader), 1 the colour reader, which keeps cr as the colour
  /// left out when drawn (the stored values become TRUE and cr), 2 to 7 their image objects.
  /// The path is found as stored names are (Paths.h). The type is kept even when the read
  /// fails; on failure the shape has no image and FALSE is returned.
  BOOL LoadImageA(const CString& strPath, VE_IMAGETYPE nType, COLORREF cr);
  /// Drops the image (the shape then draws its cross).
  void ClearImage();
  CVEDrawImage* GetImage() const { return m_pImage.get(); }
  BOOL HasImage() const { return m_pImage && m_pImage->GetBitmap()->HasData(); }
  const CString& GetImagePath() const { return m_strImagePath; }
  VE_IMAGETYPE GetImageType() const { return m_nImageType; }

  /// The base's positioning; the cached bitmaps are dropped.
  void PositionShape(const CRect& rect) override;

  /// The fill the properties ask for, then the image (or the cross), the text lines and the
  /// border.
  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  /// A frame timer stops when the shape leaves its canvas.
  void SetParentWnd(CVEPCanvasCore* pCanvas) override;

  // ---- hooks of the derived image shapes ---------------------------------------------------
  /// The lines drawn over the image: the caption split at line feeds (none when empty).
  virtual void CreateTextArray(CStringArray& lines) const;
  /// DrawText's format of those lines, from the alignment and multi-line properties.
  virtual UINT GetDrawFormatType() const;
  /// The rectangle an image of w x h is drawn into: the shape's rectangle (scaled to fit).
  virtual CRect DoInitImagePos(int w, int h);

  /// The cache that every image shape reads through.
  static CVEImageData m_ImageData;

protected:
  /// Deletes the two cached bitmaps.
  void DeleteCachedBitmaps();
  /// The image object for a type code.
  static CVEDrawImage* NewImageObject(VE_IMAGETYPE nType);

  CVEDrawImagePtr m_pImage;                     ///< the shown image, shared through the cache
  std::unique_ptr<CVEBitmap> m_pWorkBitmap;     ///< a working copy a derived shape may make
  int m_nStoredValue1 = FALSE;                  ///< stored: TRUE leaves m_nStoredValue2's colour out
  int m_nStoredValue2 = static_cast<int>(RGB(255, 255, 255));  ///< stored: that colour
  std::unique_ptr<CVEBitmap> m_pCachedBitmap1;  ///< caches of derived drawing; any image change drops them
  std::unique_ptr<CVEBitmap> m_pCachedBitmap2;
  VE_IMAGETYPE m_nImageType = VE_IMAGE_BMP;     ///< type code of the last load (kept when it failed)
  int m_nFrameTimer = -1;                       ///< the frame timer's id, -1 for none
  BOOL m_bMultiFrame = FALSE;                   ///< TRUE for an image read as GIF
  VEImageObj m_imageObj;                        ///< the image prepared at its angle
  CString m_strImagePath;                       ///< the path given to LoadImageA

private:
  void DrawCross(CDC* pDC, const CRect& rc);
  void DrawTextLines(CDC* pDC, const CRect& rc);
};
