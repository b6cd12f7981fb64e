#pragma once
// Region.h: CRgn, GDI regions in device pixels, used for clipping.

#include "platform/GdiObjects.h"

#include <memory>
#include <vector>

namespace gdi {

/// A set of pixels as horizontal bands; each band holds sorted, disjoint spans [x0, x1).
/// Bands are sorted, disjoint and never empty; touching bands with equal spans are merged.
struct RegionData
{
  struct Band
  {
    int top;
    int bottom;
    std::vector<int> x;  ///< pairs x0, x1
  };
  std::vector<Band> bands;

  bool IsEmpty() const { return bands.empty(); }
  /// Bounding box; empty when the region is.
  CRect Box() const;
  /// NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Kind() const;
  bool Contains(int x, int y) const;
  /// The band holding row y, or null.
  const Band* FindBand(int y) const;
  bool Intersects(const CRect& r) const;
  void Offset(int dx, int dy);

  static RegionData FromRect(const CRect& r);
  /// Pixels whose centres lie inside the polygons (ALTERNATE or WINDING).
  static RegionData FromPolygons(const POINT* pPoints, const int* pCounts, int nPolygons, int nFillMode);
  /// Pixels whose centres lie inside the ellipse bounded by r.
  static RegionData FromEllipse(const CRect& r);
  /// A rectangle with corners rounded by ellipses of cx x cy.
  static RegionData FromRoundRect(const CRect& r, int cx, int cy);
  static RegionData Combine(const RegionData& a, const RegionData& b, int nMode);
  friend bool operator==(const RegionData& a, const RegionData& b);
};

} // namespace gdi

class CRgn : public CGdiObject
{
public:
  CRgn() = default;

  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
  BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const int* lpPolyCounts, int nCount, int nPolyFillMode);
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
  void SetRectRgn(int x1, int y1, int x2, int y2);
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

  /// This region becomes pRgn1 combined with pRgn2 (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY);
  /// returns the result's kind, or RGN_ERROR.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
  int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
  BOOL EqualRgn(const CRgn* pRgn) const;
  int OffsetRgn(int x, int y);
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const;

  operator HRGN() const { return m_hObject ? const_cast<CRgn*>(this) : nullptr; }
  static CRgn* FromHandle(HRGN h) { return h; }
  int GetObjectType() const override { return m_data ? OBJ_REGION : 0; }
  /// Regions have no record: always 0.
  int GetObject(int, LPVOID) const override { return 0; }
  const std::shared_ptr<const gdi::RegionData>& Data() const { return m_data; }
  void AttachData(std::shared_ptr<const gdi::RegionData> data);

protected:
  void ResetData() override { m_data.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  BOOL Set(gdi::RegionData&& data);
  std::shared_ptr<const gdi::RegionData> m_data;
};
