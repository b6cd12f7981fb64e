#pragma once
// BarImages.h: CWEXPBarImages, strips of equal images from the program's bitmap resources,
// icons cut from them, tool bar resources and the command image collection of the ribbon.

#include "platform/Bitmap.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Types.h"
#include "wexgui/AfxDefs.h"

#include <vector>

class CDC;

/// An icon as the ribbon hands it around: one picture with its own pixels. HICON values that
/// the ribbon makes (CWEXPBarImages::ExtractIconA) point to one; WEXPDestroyIcon frees it.
struct CWEXPIcon
{
  CBitmap bitmap;
};

/// The picture behind an icon handle made by ExtractIconA, or null.
const CBitmap* WEXPIconBitmap(HICON hIcon);
/// Frees an icon made by ExtractIconA; null is ignored.
void WEXPDestroyIcon(HICON hIcon);

/// A row of images of one size, cut from one bitmap left to right. Image i covers the pixels
/// (i * width, 0) to ((i + 1) * width, height) of the strip.
class CWEXPBarImages
{
public:
  enum ImageAlignHorz
  {
    ImageAlignHorzLeft,
    ImageAlignHorzCenter,
    ImageAlignHorzRight,
    ImageAlignHorzStretch
  };
  enum ImageAlignVert
  {
    ImageAlignVertTop,
    ImageAlignVertCenter,
    ImageAlignVertBottom,
    ImageAlignVertStretch
  };

  CWEXPBarImages() = default;

  /// The size of one image; by default (0 x 0) it is the strip's height, squared.
  void SetImageSize(CSize size, BOOL bUpdateCount = FALSE);
  /// The size of one image as drawn (after scaling).
  CSize GetImageSize() const;
  /// Loads a bitmap resource ("bitmap" type) as the strip; FALSE, with the strip emptied, when
  /// there is none or it does not decode.
  BOOL Load(UINT nIDResource);
  /// Takes a bitmap as the strip.
  BOOL SetStrip(const CBitmap& bitmap);
  /// Recounts the images from the strip width and the image size.
  void UpdateCount();
  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  void Clear();
  /// Scales the strip (and the image size) by dScale, smoothly; 1.0 leaves it.
  void Scale(double dScale);
  double GetScale() const { return m_dScale; }

  /// Image i as a bitmap of its own (alpha kept); FALSE, leaving image empty, when i is
  /// outside the strip.
  BOOL GetImage(int i, CBitmap& image) const;
  /// A new icon holding image i, or null when i is outside the strip; free it with
  /// WEXPDestroyIcon unless it is handed to an element that owns it.
  HICON ExtractIconA(int i) const;
  HICON ExtractIcon(int i) const { return ExtractIconA(i); }
  /// Copies strip, size and count into other.
  void CopyTo(CWEXPBarImages& other) const;

  /// Draws image i into rect of the DC, aligned as asked, with the strip's transparency and
  /// alphaSrc as extra opacity (255 full). rectSrc, when not empty, is a part of the image.
  /// FALSE when i is outside the strip.
  BOOL DrawEx(CDC* pDC, CRect rect, int iImageIndex, ImageAlignHorz horzAlign = ImageAlignHorzLeft,
              ImageAlignVert vertAlign = ImageAlignVertTop, CRect rectSrc = CRect(0, 0, 0, 0), BYTE alphaSrc = 255);

  const CBitmap& GetStrip() const { return m_strip; }

private:
  CBitmap m_strip;
  CSize m_sizeImage;  ///< as set, before scaling
  int m_nCount = 0;
  double m_dScale = 1.0;
};

/// A tool bar resource: res/<program>/toolbar/<id>.txt, one line a button ("BUTTON <command
/// id>") or a gap ("SEPARATOR"); an optional first line "SIZE <width> <height>" gives the image
/// size (16 x 15 otherwise). Blank lines and lines beginning with "#" are skipped. The images
/// are the bitmap resource of the same id, one per button in order.
struct CWEXPToolBarResource
{
  CSize sizeImage{16, 15};
  /// Command ids in order; 0 marks a gap.
  std::vector<UINT> items;

  /// FALSE when the resource is missing or a line is not understood.
  BOOL Load(UINT nIDResource);
};

/// Base of the framework's bars for what they share: the command images registered for the
/// ribbon (its quick-access buttons and any element that has no image of its own).
class CWEXPBar
{
public:
  /// Registers the images of a tool bar resource's buttons under their command ids; the
  /// images come from bitmap resource uiImagesResID (0: the tool bar's own bitmap). The
  /// other values are the framework's and are not used. FALSE when either resource fails.
  static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiImagesResID = 0, UINT uiColdResID = 0,
                                           UINT uiMenuResID = 0, UINT uiDisabledResID = 0,
                                           UINT uiMenuDisabledResID = 0);
  /// The registered image of a command; FALSE, leaving image empty, when there is none.
  static BOOL GetCommandImage(UINT nCmdID, CBitmap& image);
  /// Forgets every registered image (tests).
  static void ResetImageCollection();
};
