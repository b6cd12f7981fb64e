#pragma once
// VEDrawShape.h: CVEBaseShape and CVEDrawShape, the base of every shape: identity, points, properties, drawing, events, storage.

#include "vediagram/VEGeometry.h"
#include "vediagram/VEPointStore.h"
#include "vediagram/VEPropIds.h"
#include "vediagram/VEPropList.h"
#include "vediagram/VEValue.h"

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CBrush;
class CDC;
class CFile;
class CPen;
class CVEDataModel;
class CVEPCanvasCore;
class CVEDrawShape;

/// Type ids of the library's own shape classes. Stored in every shape and mapped back to
/// classes by the models' factories, so the numbers never change. The own shape classes
/// of the programs use ids of their own (256, 600s, 800s, 8000s) that none of these meets.
enum VE_SHAPE_TYPE : int
{
  VE_TYPE_NONE = 0,
  VE_TYPE_DRAWSHAPE = 1,  ///< a plain CVEDrawShape (a polygon of its points)
  VE_TYPE_STATIC = 2,     ///< static text
  VE_TYPE_RECT = 10,
  VE_TYPE_ELLIPSE = 11,
  VE_TYPE_LINE = 12,
  VE_TYPE_POLYGON = 13,
  VE_TYPE_LINK = 14,
  VE_TYPE_IMAGE = 15,
  VE_TYPE_COMPOSITE = 16,
  VE_TYPE_PORTS = 17,     ///< a shape with ports
  VE_TYPE_GROUP = 18,     ///< a group (a composite made by grouping)
  VE_TYPE_PORT = 90,
  VE_TYPE_LABEL = 888,    ///< static text made by the designer's label tool
  VE_TYPE_HOTSPOT_RECT = 900,
  VE_TYPE_HOTSPOT_ELLIPSE = 901,
  VE_TYPE_HOTSPOT_POLYGON = 902,
};

// The defaults for a shape that lacks a line, fill or text property are gfxData's (VEGlobal.h).
inline constexpr COLORREF kVEDefaultShadowColor = RGB(128, 128, 128);
inline constexpr int kVEShadowOffset = 4;     ///< shadow offset right and down, logical units
inline constexpr COLORREF kVENoColor = static_cast<COLORREF>(-1);  ///< a fill or line colour of "none"

/// What a shape asks of the data model that holds it. CVEDataModel implements it; a shape
/// keeps a pointer to it as its model link, so the shape layer needs no model header.
class CVEShapeOwner
{
public:
  /// TRUE while the diagram is edited, FALSE in run mode (the page properties' flag).
  virtual BOOL IsDesignMode() const = 0;
  /// The model itself.
  virtual CVEDataModel* GetDataModel() = 0;

protected:
  ~CVEShapeOwner() = default;
};

/// The part of a shape that every shape-like object has: its rectangles and centre.
class CVEBaseShape : public CObject
{
  DECLARE_DYNAMIC(CVEBaseShape)

public:
  ~CVEBaseShape() override = default;

  /// The snap rectangle: logical units, normalised, the bounds of the shape's outline
  /// points (right and bottom are the largest x and y).
  virtual CRect GetSnapRect() const { return m_rcSnap; }
  /// The rectangle the shape draws in. Zoom and scroll reach drawing as the DC's
  /// transform, so this is the snap rectangle; at 100 % it is in device pixels.
  virtual CRect GetDrawRect() const { return m_rcSnap; }
  /// Centre of the snap rectangle (integer division, as CRect::CenterPoint).
  virtual CPoint GetCenterPoint() const { return m_rcSnap.CenterPoint(); }

protected:
  CVEBaseShape() = default;
  CVEBaseShape(const CVEBaseShape&) = default;
  CVEBaseShape& operator=(const CVEBaseShape&) = default;

  CRect m_rcSnap;  ///< position rectangle, kept by UpdatePosition and GeometryUpdated
};

/// The base of every shape.
///
/// Lifetime: reference counted. A new shape holds one reference for its creator; AddRef
/// adds one for each further holder (model, lists, undo actions) and Release drops one,
/// deleting the shape at 0. Holders never delete a shape directly.
///
/// Geometry: an integer point array with a floating-point twin that always has the same
/// count. Transformations work on the doubles and regenerate the integers by rounding
/// (halves away from zero); direct edits of the integers are taken into the doubles by
/// ValidatePoints. The snap rectangle follows the points (UpdatePosition).
///
/// Properties: typed values by id in a CVEPropList, with one exception: the object name
/// (P_ID_NAME) and the three keys (P_ID_ID1 to P_ID_ID3) are members of the shape, and
/// the property calls read and write those members. So a key written directly (SetKeyId1,
/// as the state commands do) and one written as a property (property actions, undo) are
/// the same value, and the list never holds a second, stale copy.
///
/// Drawing: OnDraw runs the sequence visibility, pending value, shadow pass (P_ID_SHADOW
/// and gfxData's shadow switch: PrepareShadowDC, OnDrawShadow, ClearShadowDC), PrepareDC, OnDrawFlat or OnDraw3d by P_ID_FLAT (missing
/// counts as flat), ClearDC. Every fill and line goes through the current visual proxy
/// (CVEPVisualProxy::GetInstance); without one (before VEInit) nothing is drawn.
class CVEDrawShape : public CVEBaseShape
{
  DECLARE_SERIAL(CVEDrawShape)

public:
  /// The library format version that this build writes in front of a shape's data.
  static constexpr int kFormatVersion = 50;

  CVEDrawShape();
  /// A copy made by the base assignment; it holds one reference for its creator.
  CVEDrawShape(const CVEDrawShape& src);
  /// Shapes are freed by Release; the destructor drops cached drawing objects.
  ~CVEDrawShape() override;

  /// The base assignment used by every copy: type id, name, caption, label, keys, flags,
  /// points, anchor point, matrix, rotation, format version and properties. Not copied:
  /// the reference count, the model link, the parent canvas, the main shape, the
  /// selected look and cached pens and brushes (released, to be rebuilt).
  CVEDrawShape& operator=(const CVEDrawShape& src);

  // ------------------------------------------------------------ lifetime and identity

  /// Adds a reference; returns the new count.
  long AddRef();
  /// Drops a reference; deletes the shape when none is left. Returns the new count (0
  /// when the shape was deleted).
  long Release();
  long GetRefCount() const { return m_nRef; }

  /// Builds the shape in the rectangle (normalised first). A shape without points gets the
  /// four corners top-left, top-right, bottom-right, bottom-left; points a class set
  /// before calling the base are kept. A non-empty name becomes the object name. Then the
  /// position is updated and DoAddCustProp runs. Returns TRUE.
  virtual BOOL Create(CRect& rect, CString strName);
  /// A new independent shape of the same class, owned by the caller (one reference).
  virtual CVEDrawShape* Copy() const;

  int GetShapeType() const { return m_nType; }
  void SetShapeType(int nType) { m_nType = nType; }
  /// A number the model gives the shape; 0 for a fresh identity.
  DWORD GetShapeID() const { return m_nShapeID; }
  void SetShapeID(DWORD nID) { m_nShapeID = nID; }

  const CString& GetObjectName() const { return m_strName; }
  void SetObjectName(const CString& s) { m_strName = s; }
  const CString& GetObjectCaption() const { return m_rare ? m_rare->strCaption : NoText(); }
  void SetObjectCaption(const CString& s) { SetRareText(&Rare::strCaption, s); }
  /// The label text and its companion flag (the other place of the caption rule).
  const CString& GetLabelText() const { return m_rare ? m_rare->strLabel : NoText(); }
  void SetLabelText(const CString& s) { SetRareText(&Rare::strLabel, s); }
  BOOL GetLabelFlag() const { return m_bLabelFlag; }
  void SetLabelFlag(BOOL b) { m_bLabelFlag = b; }

  /// The three keys; the same values as P_ID_ID1 to P_ID_ID3.
  const CString& GetKeyId1() const { return m_rare ? m_rare->strKeyId1 : NoText(); }
  const CString& GetKeyId2() const { return m_rare ? m_rare->strKeyId2 : NoText(); }
  const CString& GetKeyId3() const { return m_rare ? m_rare->strKeyId3 : NoText(); }
  void SetKeyId1(const CString& s) { SetRareText(&Rare::strKeyId1, s); }
  void SetKeyId2(const CString& s) { SetRareText(&Rare::strKeyId2, s); }
  void SetKeyId3(const CString& s) { SetRareText(&Rare::strKeyId3, s); }

  /// The model link: null while the shape is in no data model. Shapes that hold others
  /// (ports, composite children) pass the link on, so every part of a shape in a model
  /// reaches its design-mode flag.
  virtual void SetModel(CVEShapeOwner* pModel) { m_pModel = pModel; }
  CVEShapeOwner* GetModelOwner() const { return m_pModel; }
  CVEDataModel* GetModel() const { return m_pModel ? m_pModel->GetDataModel() : nullptr; }
  /// The model's design-mode flag; TRUE for a shape in no model.
  BOOL IsDesignMode() const { return m_pModel ? m_pModel->IsDesignMode() : TRUE; }

  /// The canvas the shape is drawn on, or null.
  CVEPCanvasCore* GetParentWnd() const { return m_pParentWnd; }
  virtual void SetParentWnd(CVEPCanvasCore* pCanvas) { m_pParentWnd = pCanvas; }

  /// The group, composite or port owner this shape belongs to, or null (not owned).
  CVEDrawShape* GetMainShape() const { return m_pMainShape; }
  void SetMainShape(CVEDrawShape* pShape) { m_pMainShape = pShape; }

  /// The format version of the shape's stored data: kFormatVersion for a shape made here,
  /// the stored number for a loaded one. Classes branch on it when they read own fields.
  int GetFormatVersion() const { return m_nFormatVersion; }

  // ------------------------------------------------------------ storage

  /// The library's own data of the shape, in this order: int format version, int type id,
  /// DWORD shape id, name, caption, label text (strings), BOOL label flag, keys 1 to 3,
  /// BOOL lock flag, BOOL order-line flag, int rotation (tenths of a degree), the snap
  /// rectangle (four ints, normalised), the point count and each point as two ints and two doubles, the anchor point (two ints, two
  /// doubles), BOOL matrix present and its nine doubles, then the property list.
  ///
  /// Loading reads everything into temporaries and commits only when the whole record was
  /// read: a newer format version (newerVersion), a count that does not fit in what
  /// remains, a version below 1, a rotation outside 0 to 3599, a rectangle that is not
  /// normalised, a non-finite double or a bad property record throw CArchiveException and
  /// leave the shape as it was. Own classes write their fields after this and read them
  /// the same way (temporaries first); should their part fail after the base data was
  /// taken, the boundaries keep the shape whole: an archive discards an object whose load
  /// failed, and OpenDocument puts the shape back as it was.
  void Serialize(CArchive& ar) override;

  /// Writes this one shape to a file: our archive, then a magic and the class name, then
  /// Serialize. The file is replaced only when all of it was written. FALSE when the file
  /// cannot be written; no message, nothing raised.
  virtual BOOL SaveDocument(const char* lpszPathName);
  /// Reads this shape from such a file. An empty file reads nothing and gives TRUE. A
  /// missing file, one we did not write, one of another class, a truncated or corrupt one
  /// or one with bytes left over gives FALSE and leaves the shape exactly as it was; the
  /// reason (file name, cause, byte offset, class) is then the thread's last load error
  /// (platform/LoadError.h) and goes to the archive trace. No message is shown.
  virtual BOOL OpenDocument(const char* lpszPathName);
  /// Ends a file of SaveDocument or OpenDocument: Abort when bAbort, else Close (whose
  /// failure is swallowed: the caller has its answer), then deletes the file object.
  virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

  // ------------------------------------------------------------ properties

  /// Stores a value; 1 when stored, 0 for an empty value (nothing changes). Line
  /// properties drop the cached pen, fill properties the cached brush.
  int PutPropValue(int nPropID, const VE_VALUE& value);
  int PutPropBoolValue(int nPropID, BOOL b) { return PutPropValue(nPropID, VE_VALUE::Bool(b)); }
  int PutPropIntValue(int nPropID, int n) { return PutPropValue(nPropID, VE_VALUE(n)); }
  int PutPropDoubleValue(int nPropID, double d) { return PutPropValue(nPropID, VE_VALUE(d)); }
  int PutPropColorValue(int nPropID, COLORREF c) { return PutPropValue(nPropID, VE_VALUE::Color(c)); }
  int PutPropStringValue(int nPropID, const CString& s) { return PutPropValue(nPropID, VE_VALUE(s)); }
  /// 1 and the value when the shape has the property; 0 and the value untouched otherwise.
  /// The name and the keys are always present (possibly empty strings).
  int GetPropValue(VE_VALUE& value, int nPropID) const;
  /// TRUE when present and of a type that converts; a missing property leaves the out
  /// value as the caller preset it.
  BOOL GetPropBoolValue(int nPropID, BOOL& b) const;
  BOOL GetPropIntValue(int nPropID, int& n) const;
  BOOL GetPropUIntValue(int nPropID, UINT& u) const;
  BOOL GetPropDoubleValue(int nPropID, double& d) const;
  BOOL GetPropColorValue(int nPropID, COLORREF& c) const;
  BOOL GetPropStringValue(int nPropID, CString& s) const;
  /// Removes a property (undo gives back a property that was missing); the name and keys
  /// become empty. FALSE when there was nothing to remove.
  BOOL RemovePropValue(int nPropID);
  /// The property list (ordinary and custom entries). The name and keys are not in it.
  const CVEPropList& GetPropList() const { return m_props; }

  /// Builds the custom property list. The base adds none; classes call the base, then
  /// append their entries (AddCustProp keeps a value already held).
  virtual void DoAddCustProp() {}
  /// Appends one custom property (VEP_CUST_PROP); FALSE when the id is custom already.
  BOOL AddCustProp(int nPropID, const VE_VALUE& value, const CString& strName = CString())
  {
    return m_props.AddCustProp(nPropID, value, strName);
  }
  /// The library's custom-property editor hook. The base shape has no editor of its
  /// own, so it does nothing; classes with an editor override it.
  virtual void OnCustomProperties() {}
  /// Called by the property actions after property nPropID changed; pProps is the list
  /// that holds the new value. The base drops the cached pen or brush that the property
  /// feeds.
  virtual void OnPropertyChange(const int& nPropID, CVEPropList* pProps);

  /// Drop the cached brush (fill) or pen (line) so the next draw builds it from the
  /// current properties.
  void ReleaseBrushObject();
  void ReleaseTrackPenObject();

  /// Fill colour (P_ID_BK_COLOR), pattern colour (P_ID_PATTERNCOLOR), fill type
  /// (P_ID_BURSHTYPE); gfxData's defaults when missing.
  COLORREF GetBkColor() const;
  void SetBkColor(COLORREF cr);
  COLORREF GetPatternColor() const;
  void SetPatternColor(COLORREF cr);
  int GetBrushType() const;
  /// Line colour (P_ID_LINE_COLOR), width (P_ID_LINE_WIDTH), style (P_ID_PEN_STYLE);
  /// gfxData's defaults when missing. FALSE from HasLine when P_ID_NULL_PEN is set, the
  /// style is PS_NULL or the colour is kVENoColor.
  COLORREF GetLineColor() const;
  int GetLineWidth() const;
  int GetPenStyle() const;
  BOOL HasLine() const;
  /// FALSE when the fill type is 0, P_ID_TRANSPARENT is set or the colour is kVENoColor.
  BOOL HasFill() const;
  /// The value range P_ID_EXT_MINVALUE (0.0 when missing) and P_ID_EXT_MAXVALUE (100.0).
  double GetMinValue() const;
  double GetMaxValue() const;

  /// Text attributes, with the value a missing property reads as: weight
  /// (P_ID_FONT_WEIGHT, gfxData's), italic, underline, strike-out (FALSE), horizontal and
  /// vertical alignment (P_ID_TEXT_HORZ 1 centre, P_ID_TEXT_VERT 1 middle), multi-line
  /// (FALSE), face (P_ID_FONT_FACENAME, "Arial"), point size (P_ID_FONT_POINTSIZE, 12),
  /// colour (P_ID_FONT_COLOR, gfxData's).
  int GetWeight() const;
  BOOL GetItalic() const;
  BOOL GetUnderline() const;
  BOOL GetStrikeOut() const;
  int GetTextHorzAlignment() const;
  int GetTextVertAlignment() const;
  BOOL IsMultiLine() const;
  CString GetFaceName() const;
  int GetPointSize() const;
  COLORREF GetFontColor() const;
  /// Whether the font properties are offered for the shape.
  void ShowFontProp(BOOL b) { m_bShowFontProp = b; }
  BOOL IsFontPropShown() const { return m_bShowFontProp; }

  // ------------------------------------------------------------ state over properties

  BOOL IsVisible() const;                   ///< P_ID_VISIBLE; missing counts as visible
  void SetVisible(BOOL b);
  BOOL IsSelectProtect() const;             ///< P_ID_SELECTPROTECT; missing counts as FALSE
  void SetSelectProtect(BOOL b);
  BOOL IsLocked() const { return m_bLocked; }
  void LockComp(BOOL b) { m_bLocked = b; }
  BOOL IsSelected() const { return m_bSelected; }
  void SetSelectedMode(BOOL b) { m_bSelected = b; }
  /// The shape's order-line flag: chooses which of the two order-line pens draws it.
  BOOL GetOrderLineFlag() const { return m_bOrderLine; }
  void SetOrderLineFlag(BOOL b) { m_bOrderLine = b; }

  CString GetToolTip() const;               ///< P_ID_TOOPTIP
  CString GetEventString() const;           ///< P_ID_EVENT_STRING
  int GetEventType() const;                 ///< P_ID_EVENT_TYPE; 0 when missing
  int GetCursorType() const;                ///< P_ID_CURSOR_TYPE; 0 when missing
  CString GetStateType() const;             ///< P_ID_STATE_VALUE, the chosen state
  void SetStateType(const CString& s);
  CString GetStateString() const;           ///< P_ID_STATE_STRING
  CString GetValueChangeScript() const;     ///< P_ID_VALUE_CHANGE_SCRIPT

  /// Sends a value to the shape; it is applied (DoCurrentValueChange) at the next draw.
  void SetCurrentValue(double d);
  double GetCurrentValue() const { return m_rare ? m_rare->dCurrentValue : 0.0; }
  BOOL IsValueChangePending() const { return m_rare ? m_rare->bValuePending : FALSE; }
  /// Applies a pending value; the base takes it as the current value and clears the mark.
  virtual void DoCurrentValueChange();

  // ------------------------------------------------------------ points and geometry

  /// Gives the shape n points, all (0, 0); n below 0 counts as 0.
  void AllocMemory(int n);
  int GetSpotCount() const { return static_cast<int>(m_pts.size()); }
  /// The integer points (null without points); valid until the points change.
  CPoint* GetPoints() { return m_pts.empty() ? nullptr : m_pts.Ints(); }
  const CPoint* GetPoints() const { return m_pts.empty() ? nullptr : m_pts.Ints(); }
  const VEPPoint* GetDoublePoints() const { return m_pts.empty() ? nullptr : m_pts.Doubles(); }
  /// Replaces the points (integers and their twin) and updates the position.
  void SetPoints(const CPoint* pPoints, int nCount);
  void SetDoublePoints(const VEPPoint* pPoints, int nCount);
  /// Point i, or (0, 0) when i is out of range.
  CPoint GetPointAt(int i) const;
  VEPPoint GetDPointAt(int i) const;
  /// Sets point i (both forms); an index out of range changes nothing.
  void SetPointAt(int i, const CPoint& pt);
  void SetDPointAt(int i, const VEPPoint& pt);
  /// Regenerates the integer points from the doubles (rounding halves away from zero).
  void DoGenPoints();
  /// Takes direct edits of the integer points into the doubles and updates the position.
  void ValidatePoints();
  /// Copies the points into the track points (the copy shown while the user drags).
  void TrackUpdatePoints();
  const std::vector<CPoint>& GetTrackPoints() const;
  void SetTrackPoints(const std::vector<CPoint>& pts) { GetRare().trackPoints = pts; }

  void OffsetAllPoints(int dx, int dy);
  /// Moves the shape so that its snap rectangle's top-left corner is (x, y).
  void MoveTo(int x, int y);
  /// Moves the shape so that its snap rectangle's centre is the point.
  void MoveCenterTo(const CPoint& pt);
  /// Scales the points so that the snap rectangle becomes the (normalised) rectangle. A
  /// shape with a zero width or height keeps that extent and is only moved along it.
  virtual void PositionShape(const CRect& rect);
  /// Scales the points about (cx, cy).
  virtual void ScaleShape(double sx, double sy, double cx, double cy);
  /// Turns the points by the angle (tenths of a degree, clockwise on the screen) about
  /// (cx, cy); the rotation angle grows by it.
  virtual void RotateShape(double dTenths, double cx, double cy);
  void RotateFromCenter(double dTenths);
  /// Total rotation in tenths of a degree, within 0 to 3599.
  int GetRotateAngle() const { return m_nRotateAngle; }
  void ResetRotateCenter() {}

  /// The bounds of the snap rectangle widened by CalcExtendBoundRect (pen, shadow, ends).
  CRect GetBoundRect() const;
  /// Widens a rectangle by what the shape draws beyond it: half the line width plus one,
  /// and the shadow offset when the shadow is on.
  virtual void CalcExtendBoundRect(CRect& rect) const;
  /// Recomputes the snap rectangle from the points.
  virtual void UpdatePosition();
  /// Recomputes what depends on the points (the position; composites lay out children).
  virtual void UpdateComp();
  /// Hands the outline to the area (when given) and takes its bounds as the position.
  virtual void GeometryUpdated(CVEArea* pArea);
  /// The outline for hit tests and paths: one closed figure of the points.
  virtual void GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const;
  /// TRUE when the point lies on the shape: inside its outline or within 3 units of it.
  virtual BOOL HitTest(const CPoint& pt) const;

  /// The transform matrix, or null when the shape has none.
  CVEMatrix* GetMatrixData() const { return m_pMatrix.get(); }
  void SetMatrixData(const CVEMatrix* pMatrix);
  /// The matrix for track data: the shape's matrix, or identity.
  CVEMatrix GetValidateMatrix() const { return m_pMatrix ? *m_pMatrix : CVEMatrix(); }

  /// The anchor point (the special control point a handle drags), with its track copy.
  CPoint GetAnchorPoint() const { return m_ptAnchor; }
  VEPPoint GetDAnchorPoint() const { return m_dptAnchor; }
  void SetAnchorPoint(const VEPPoint& pt);
  CPoint GetTrackAnchorPoint() const { return m_ptTrackAnchor; }
  void SetTrackAnchorPoint(const VEPPoint& pt);
  /// Moves the anchor point by the offset (end of a drag); TRUE.
  virtual BOOL OffsetAnchorPoint(CPoint offset);
  /// Moves the track anchor point by the offset (during a drag); TRUE.
  virtual BOOL TrackOffsetAnchorPoint(CPoint offset);
  /// The base shape has one anchor point; these further ones are absent (FALSE, no change).
  virtual BOOL OffsetExtAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL TrackOffsetExtAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL OffsetThirdAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL TrackOffsetThirdAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL OffsetFourAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL TrackOffsetFourAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL OffsetFiveAnchorPoint(CPoint) { return FALSE; }
  virtual BOOL TrackOffsetFiveAnchorPoint(CPoint) { return FALSE; }

  /// Selection handles. The base shape has no plus handles; its normal handles are the
  /// proxy's eight for the snap rectangle; its rotation handle sits above the top edge.
  virtual int GetPlusSpotCount() const { return 0; }
  virtual void GetPlusSpotLocation(CVEPHandleList& list);
  virtual void GetNormalSpotLocation(CVEPHandleList& list);
  /// Adds the rotation handle; FALSE when the shape has none.
  virtual BOOL GetRotateSpotLocation(CVEPHandleList& list);

  // ------------------------------------------------------------ drawing

  /// The whole drawing sequence (see the class comment). Nothing is drawn when hidden.
  virtual void OnDraw(CDC* pDC);
  /// The generic pass: the points filled as a polygon, then outlined.
  virtual void OnDrawFlat(CDC* pDC);
  /// The 3-D pass. A plain polygon has no 3-D look of its own and draws its flat pass;
  /// the rectangle and the ellipse add a raised edge (light top-left, dark bottom-right).
  virtual void OnDraw3d(CDC* pDC);
  /// The shadow: the outline filled in the shadow colour, offset right and down.
  virtual void OnDrawShadow(CDC* pDC);
  /// The track points (while dragged) as a closed outline with the current pen.
  virtual void OnDrawTrackCustom(CDC* pDC);
  /// Selects the shape's pen and brush (built from the properties, cached).
  virtual void PrepareDC(CDC* pDC);
  /// Gives back what PrepareDC selected.
  virtual void ClearDC(CDC* pDC);
  /// Around OnDrawShadow: the null pen and a brush of the shadow colour, and back.
  virtual void PrepareShadowDC(CDC* pDC);
  virtual void ClearShadowDC(CDC* pDC);
  /// The outline in device units with one of the two order-line pens.
  virtual void DoDrawVisioOrderLine(CDC* pDC);

  /// Fill helpers through the current visual proxy.
  void FillPoly(CDC* pDC, const CPoint* pPoints, int nCount, COLORREF crFill, COLORREF crPattern, int nBrushType);
  /// Fills the polygon in the shadow colour, offset by the shadow offset.
  void FillShadowPoly(CDC* pDC, const CPoint* pPoints, int nCount);
  void FillEllipse(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nBrushType);
  /// The cached brush and pen (built on demand from the properties; null for no fill or
  /// no line).
  CBrush* GetBrushObject();
  CPen* GetTrackPenObject();

  // ------------------------------------------------------------ input, events, timers

  /// Mouse and key events from the canvas. TRUE when the shape handled the event; the base
  /// handles none.
  virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
  virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual BOOL OnRButtonDown(UINT nFlags, CPoint point);
  virtual BOOL OnRButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
  virtual BOOL OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual BOOL OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKillFocus() {}
  virtual void OnSetFocus() {}
  virtual void OnCancelMode() {}
  /// The shape's action in run mode; the base reports a click (DoClickEvent).
  virtual BOOL OnAction();
  /// Reports a button click (value -1) to the parent canvas; FALSE without a canvas.
  virtual BOOL DoClickEvent();

  /// Timer calls, forwarded to the parent canvas: an id above 0, or 0 without a canvas.
  int RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse);
  void UnregisterTimerEvent(int nTimerID);
  /// A timer of this shape fired. The base shape starts no timers, so it ignores the id.
  virtual void OnTimer(UINT nTimerID);
  /// One animation step; TRUE asks the run-mode window to repaint. The base shape does not
  /// animate: FALSE.
  virtual BOOL DoAnimate();
  /// Asks the parent canvas to repaint the shape.
  void UpdateControl();

protected:
  /// Type id, written by each constructor.
  int m_nType = VE_TYPE_DRAWSHAPE;

private:
  friend class CVEDataModel;
  /// How many models list the shape at their top level. At 0 a model need not search its
  /// list before inserting, so adding shapes one by one stays linear.
  std::uint32_t m_nTopLevelHolders = 0;

protected:
  /// The parent canvas; animated classes write it directly in their SetParentWnd.
  CVEPCanvasCore* m_pParentWnd = nullptr;
  /// The model link.
  CVEShapeOwner* m_pModel = nullptr;

  /// The rectangle of the points: normalised bounds.
  CRect CalcPointsRect() const;
  /// The loading half of Serialize (everything into temporaries, then commit).
  void LoadBase(CArchive& ar);

private:
  struct CachedGdi;
  CachedGdi& Gdi();

  /// What most shapes of a large document never have (texts besides the name, a drag in
  /// progress, a value sent in run mode); held apart so that those shapes do not pay for it.
  struct Rare
  {
    CString strCaption;
    CString strLabel;
    CString strKeyId1;
    CString strKeyId2;
    CString strKeyId3;
    std::vector<CPoint> trackPoints;
    double dCurrentValue = 0.0;
    double dPendingValue = 0.0;
    BOOL bValuePending = FALSE;
  };
  static const CString& NoText();
  Rare& GetRare();
  /// An empty text needs no block; any other takes one.
  void SetRareText(CString Rare::*pText, const CString& s)
  {
    if (m_rare || !s.IsEmpty())
      GetRare().*pText = s;
  }

  long m_nRef = 1;
  DWORD m_nShapeID = 0;
  int m_nFormatVersion = kFormatVersion;
  CString m_strName;
  BOOL m_bLabelFlag = FALSE;
  BOOL m_bLocked = FALSE;
  BOOL m_bOrderLine = FALSE;
  BOOL m_bSelected = FALSE;
  BOOL m_bShowFontProp = FALSE;
  int m_nRotateAngle = 0;
  CVEDrawShape* m_pMainShape = nullptr;

  CVEPointStore m_pts;
  CPoint m_ptAnchor;
  VEPPoint m_dptAnchor;
  CPoint m_ptTrackAnchor;
  VEPPoint m_dptTrackAnchor;
  std::unique_ptr<CVEMatrix> m_pMatrix;

  CVEPropList m_props;

  std::unique_ptr<Rare> m_rare;  ///< null until one of its members is set
  std::unique_ptr<CachedGdi> m_gdi;  ///< cached pen and brush, and what PrepareDC replaced
};
