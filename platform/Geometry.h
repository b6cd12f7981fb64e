/*
 * Supplies plain coordinate structs and thin classes derived from them that add constructors and
 * arithmetic but no data, so an object converts to its struct by simple slicing. Rectangles hold
 * four edges, and width and height are derived as right minus left and bottom minus top. Edges are
 * not put in order automatically: a rectangle with crossed edges stays that way, and counts as
 * empty, until NormalizeRect is called. Inflating and deflating in every form end in the
 * four-argument InflateRect, and the & and | operators rest on IntersectRect and UnionRect.
 */
#pragma once
// Geometry.h: POINT, SIZE, RECT and their MFC classes CPoint, CSize and CRect.

#include "platform/Types.h"

#include <algorithm>

// The structs have no default values, so a plain local POINT, SIZE or RECT starts with undefined
// members. The derived classes start at zero.
struct POINT
{
  LONG x;
  LONG y;
};
struct SIZE
{
  LONG cx;
  LONG cy;
};
struct RECT
{
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize : public SIZE
{
public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE s) : SIZE(s) {}
  // As a friend it accepts a plain SIZE on either side, provided the other operand is a CSize.
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
  CSize operator+(CSize s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(CSize s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT
{
public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}
  // Explicit, so a size becomes a point only where the caller asks for it.
  explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int x_, int y_) { x = x_, y = y_; }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  CPoint& operator+=(SIZE s) { Offset(s); return *this; }
  CPoint& operator-=(SIZE s) { Offset(-s.cx, -s.cy); return *this; }
  CPoint& operator+=(POINT p) { Offset(p); return *this; }
  CPoint& operator-=(POINT p) { Offset(-p.x, -p.y); return *this; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  /// The difference of two points is a size, as in MFC.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT
{
public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // A null pointer gives the all-zero rectangle. CopyRect and UnionRect rely on this for their own
  // null arguments.
  CRect(LPCRECT p) : RECT(p ? *p : RECT{0, 0, 0, 0}) {}
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  // Takes the corners as given; if they are swapped, the width or height comes out negative.
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Points at this object itself, so a function that writes through the pointer changes this
  // rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  /// Empty when width or height is zero or negative.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  /// Right and bottom edges are outside, as in GDI.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT p) { *this = CRect(p); }
  // A null pointer equals nothing, not even the all-zero rectangle.
  BOOL EqualRect(LPCRECT p) const { return p && *this == CRect(p); }
  // Swaps crossed edges: (10, 0, 4, 8) becomes (4, 0, 10, 8). Call it before PtInRect or
  // IntersectRect when the edges come from, say, a drag in any direction.
  void NormalizeRect()
  {
    if (left > right)
      std::swap(left, right);
    if (top > bottom)
      std::swap(top, bottom);
  }
  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  void InflateRect(LPCRECT p) { InflateRect(p->left, p->top, p->right, p->bottom); }
  // Positive amounts move each edge outward. Negative ones move it inward and may cross the edges,
  // since nothing is clamped.
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(LPCRECT p) { InflateRect(-p->left, -p->top, -p->right, -p->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // Moves by the distance from the present corner, so width and height are kept.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  /// The overlap of a and b; empty (all zero) and FALSE when they do not overlap.
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  /// The smallest rectangle holding both; an empty operand is ignored.
  BOOL UnionRect(LPCRECT a, LPCRECT b);

  friend bool operator==(const CRect& a, const CRect& b)
  {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
  CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
  CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
  CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
  CRect operator&(const CRect& o) const { CRect r; r.IntersectRect(this, &o); return r; }
  CRect operator|(const CRect& o) const { CRect r; r.UnionRect(this, &o); return r; }
  // Works from a copy of the old value, so the operand stays unchanged while the result is
  // written.
  CRect& operator&=(const CRect& o) { CRect a(*this); IntersectRect(&a, &o); return *this; }
  CRect& operator|=(const CRect& o) { CRect a(*this); UnionRect(&a, &o); return *this; }
};

// Both pointers must be non-null. The result is built in a local first, so this rectangle may
// itself be an operand.
inline BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b)
{
  // Takes the inner edge on each side: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
  // Rectangles that only touch, such as one ending at x = 10 and one starting there, give zero
  // width and so no overlap.
  CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
          std::min(a->bottom, b->bottom));
  if (r.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  *this = r;
  return TRUE;
}

inline BOOL CRect::UnionRect(LPCRECT a, LPCRECT b)
{
  // Copies let this rectangle be an operand too, and turn a null pointer into an empty rectangle.
  CRect ra(a), rb(b);
  // Empty operands are left out because their coordinates would still stretch the result: joining
  // (0, 0, 0, 0) with (50, 50, 60, 60) must give the second, not (0, 0, 60, 60).
  if (ra.IsRectEmpty()) {
    *this = rb.IsRectEmpty() ? CRect() : rb;
  } else if (rb.IsRectEmpty()) {
    *this = ra;
  } else {
    SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
            std::max(ra.bottom, rb.bottom));
  }
  return !IsRectEmpty();
}
