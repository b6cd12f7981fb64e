#pragma once
// MyExtDataModel.h: CMyExtDataModel, the data model of a Plotterra document: the library's model
// with a 3000 x 3000 canvas and the editor's shape factory. Headless: no window toolkit here.

#include "vediagram/VEDataModel.h"

#include "platform/Collections.h"
#include "platform/Geometry.h"

#include <vector>

/// Every Plotterra document owns one. Storage, observers, insertion, undo and unique names are
/// the library's; this class adds the canvas set-up and the factory.
///
/// The factory (DoCreateShapeByType) makes the editor's hot spots and, as their classes arrive,
/// its own shape classes; every other type id is the library's. A handled type whose drop
/// rectangle is tiny (empty after normalising, or at most 10 wide and at most 19 high) gets
/// its default box centred on the drop point (the rectangle's left and top), when the type
/// has one:
///   - 803 (meter, CExtMeterShape): 160 x 160;
///   - 804 (blinking ellipse, CExtEllipseShape): 500 x 320;
///   - 900 (rectangle hot spot) and 901 (ellipse hot spot): 70 x 40.
/// A new shape's caption follows gfxData's caption option (caption member when set, else the
/// label text with its flag cleared); its object name is the model's unique name of its type.
class CMyExtDataModel : public CVEDataModel
{
  DECLARE_SERIAL(CMyExtDataModel)

public:
  /// Width and height of the canvas.
  static constexpr int kCanvasSize = 3000;

  /// An empty model on the canvas (0, 0, 3000, 3000) that keeps shapes inside it when they
  /// move (a view binding to the model replaces that option with its carried setting).
  CMyExtDataModel();
  /// A copy of src's content: shapes, page properties, canvas, title and options; not
  /// modified, without history or observers.
  CMyExtDataModel(const CMyExtDataModel& src);
  CMyExtDataModel& operator=(const CMyExtDataModel& src) = default;
  ~CMyExtDataModel() override;

  /// A new CMyExtDataModel copied from this one.
  CVEDataModel* Copy() const override;

  /// A new shape of the type id, with one reference for the caller, not inserted. Type 0
  /// gives null without asking the library. A type the factory does not handle goes to the
  /// library's factory with the caller's own rectangle and text and no toolbox item, and
  /// its result is returned unchanged (null for ids the library does not know either).
  CVEDrawShape* DoCreateShapeByType(UINT nType, CRect& rect, CString strText, CVEToolBoxItem* pItem) override;
  /// Type 902 makes a hot-spot polygon through the points with a unique caption and name,
  /// inserts it on top (no undo step), marks the model modified and returns it (the model
  /// holds it; the caller takes no reference). Fewer than three points insert nothing: null.
  /// Other types are the library's, with its result.
  CVEDrawShape* AddPolygonShape(UINT nType, CArray<CPoint, CPoint>* pPoints) override;
  /// The library's polyline tools, with their result. (The pipe, type 886, is made here once
  /// its class exists.)
  CVEDrawShape* AddPolylineShape(UINT nType, CArray<CPoint, CPoint>* pPoints, int nArrow) override;

  /// A type id that DoCreateShapeByType makes, with the starter toolbox page and the caption
  /// of the item that offers it there.
  struct FactoryType
  {
    UINT nType;
    const char* pszToolPage;
    const char* pszToolCaption;
  };
  /// Every type id the factory makes, in the factory's order (the polygon hot spot, made
  /// from points, is not among them).
  static std::vector<FactoryType> GetFactoryTypes();

  /// TRUE when a drop rectangle counts as tiny for the default boxes: rect normalised is
  /// empty, or at most 10 wide and at most 19 high.
  static BOOL IsTinyRect(const CRect& rect);

protected:
  /// Gives a new shape its unique caption (by the caption rule) and its unique object name,
  /// both for nType.
  void SetCaptionAndName(CVEDrawShape* pShape, UINT nType);
};
