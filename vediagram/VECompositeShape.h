#pragma once
// VECompositeShape.h: CVECompositeShape (a shape made of child shapes, also filled from compiled-in "CompsRes" resources) and CVEGroupShape.

#include "vediagram/VECompList.h"
#include "vediagram/VEPortShapes.h"

#include "platform/CString.h"

#include <cstddef>
#include <string>

class CArchive;

/// A shape made of child shapes, drawn and stored with them.
///
/// Children: kept in order (the drawing order); the composite holds one counted reference to
/// each and is each child's main shape. A child belongs to one composite only.
///
/// Placement: the composite's own points are its outline (four corners). The children are
/// laid out on a frame rectangle: whenever the composite's position is updated (it is moved
/// or positioned, its points are set, UpdatePosition or UpdateComp runs), the children are
/// mapped from the frame to the new snap rectangle (the same move and scale), and the frame
/// becomes the snap rectangle. Scaling, rotation and skew scale, turn or slant each child about
/// the same centre. UpdateDataManager takes the outline as it stands as the new frame without
/// moving any child (a refit of the outline to the children, for instance to GetTotalSnapRect,
/// through SetPointAt). Links among the children end on their ports again after every layout.
///
/// Resources: LoadFromResource fills the composite from a compiled-in resource of type
/// "CompsRes" holding a composite archive (StoreCompositeArchive): the children, whose extent
/// becomes the composite's outline, so it is the shape's natural size.
class CVECompositeShape : public CVEDrawPortsShape
{
  DECLARE_SERIAL(CVECompositeShape)

public:
  /// The resource type of composite archives.
  static constexpr const char* kResourceType = "CompsRes";

  CVECompositeShape();
  /// A copy with copies of the children; links among the children join the copies' ports.
  CVECompositeShape(const CVECompositeShape& src);
  CVECompositeShape& operator=(const CVECompositeShape& src);
  ~CVECompositeShape() override;

  BOOL Create(CRect& rect, CString strName) override;
  /// The composite of a resource, placed at rect's top-left corner at its natural size, the
  /// caption stored by the caption rule (gfxData's caption option: the caption member, else
  /// the label text with its flag cleared). No ports are made. A missing or bad resource
  /// leaves the composite without children at rect. Returns LoadFromResource's result.
  virtual BOOL Create(UINT nResourceID, const CRect& rect, CString strCaption);
  CVEDrawShape* Copy() const override;
  /// The ports shape's data, then WORD version 1, the frame rectangle (four ints), the child
  /// count and each child (WriteObject). Loading refuses a null child, a child that is an
  /// object stored earlier in the archive (a shape cannot sit in two places, nor in itself)
  /// and a frame that is not normalised (badFormat); on failure the children are left as they
  /// were (the base data follows the base's rule: the loading boundary restores or discards).
  void Serialize(CArchive& ar) override;

  // ---- children ----------------------------------------------------------------------------
  int GetCompCount() const { return m_children.GetCount(); }
  /// Child i, or null out of range.
  CVEDrawShape* GetShapeAt(int i) const { return m_children.GetAt(i); }
  int FindShape(const CVEDrawShape* pShape) const { return m_children.Find(pShape); }
  /// The child list (read-only: change it through the members below).
  const CVECompList& GetChildList() const { return m_children; }
  /// Appends a child: the composite takes its own reference. FALSE for null, for the
  /// composite itself or one of its ancestors, and for a shape that already has a main shape.
  BOOL AddShape(CVEDrawShape* pShape);
  /// Takes child i out and hands it to the caller with the reference the composite held (the
  /// caller must Release it). Null out of range.
  CVEDrawShape* RemoveShapeAt(int i);
  /// The same for a given child; null when it is not one.
  CVEDrawShape* RemoveShape(CVEDrawShape* pShape);
  /// Releasing removal of every child (children nobody else holds are freed).
  void RemoveAllExt();

  /// The first child, in child order and depth first (a nested composite's children right
  /// after it), whose object name, caption or first key equals the text exactly; null when
  /// none does or the text is empty.
  CVEDrawShape* FindShapeWithName(const CString& strName) const;
  CVEDrawShape* FindShapeWithCaption(const CString& strCaption) const;
  CVEDrawShape* FindShapeWithKey1(const CString& strKey) const;
  /// The union of the children's snap rectangles (flat ones, such as straight lines, count);
  /// all zero without children.
  CRect GetTotalSnapRect() const;
  /// The frame rectangle the children are laid out on.
  CRect GetFrameRect() const { return m_rcFrame; }

  // ---- resources ---------------------------------------------------------------------------
  /// Replaces the children by those of the resource nID of the type (only "CompsRes" holds
  /// composite archives); nLanguage is accepted for the callers' sake and not used. Missing
  /// or bad resource: FALSE, and the composite is left without children.
  BOOL LoadFromResource(UINT nID, const char* pszType, int nLanguage);
  /// The same from archive bytes in memory.
  BOOL LoadFromMemory(const void* pData, std::size_t nSize);
  /// Writes the composite archive of the children: magic "VECOMPS", WORD version, the child
  /// count and each child (WriteObject). The resource-authoring path.
  void StoreCompositeArchive(CArchive& ar) const;
  /// Reads a composite archive into the children, the outline becoming their extent; throws
  /// CArchiveException for anything else and then leaves the composite as it was.
  void LoadCompositeArchive(CArchive& ar);
  /// The composite archive as a file (a resource file res/<program>/CompsRes/<id>.comp), written
  /// whole or not at all; FALSE when it cannot be written.
  BOOL SaveCompositeResource(const char* pszPath) const;
  /// The composite archive's bytes.
  std::string GetCompositeResourceBytes() const;

  // ---- geometry ------------------------------------------------------------------------------
  /// The position, then the children mapped from the frame to the snap rectangle when they
  /// differ.
  void UpdatePosition() override;
  /// Takes the outline as the frame; no child moves.
  void UpdateDataManager();
  /// The outline (four corners) becomes the children's extent (GetTotalSnapRect) and the
  /// frame; no child moves. Without children nothing changes.
  void FitToChildren();
  /// Puts back a frame rectangle kept earlier (undo), with no child moving. The outline is
  /// the caller's to put back.
  void RestoreFrame(const CRect& rcFrame) { m_rcFrame = rcFrame; }
  void ScaleShape(double sx, double sy, double cx, double cy) override;
  void RotateShape(double dTenths, double cx, double cy) override;
  void SkewXShape(double dTenths, double cx, double cy) override;
  void SkewYShape(double dTenths, double cx, double cy) override;
  /// TRUE when a visible child is hit.
  BOOL HitTest(const CPoint& pt) const override;
  /// The ports shape's widening, grown to the children's bounds (their pens, shadows, arrow
  /// heads and ports), so that repainting the composite repaints all of them.
  void CalcExtendBoundRect(CRect& rect) const override;

  // ---- drawing and input -------------------------------------------------------------------
  /// Draws the children in order (each its whole sequence, its shadow included).
  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  /// The children cast their own shadows.
  void OnDrawShadow(CDC* pDC) override;
  /// Mouse events go to the topmost visible child under the point; TRUE when it handled them.
  BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMouseMove(UINT nFlags, CPoint point) override;
  /// The children reach the canvas too.
  void SetParentWnd(CVEPCanvasCore* pCanvas) override;
  /// The children (and the ports) share the composite's model link: a child that goes in
  /// takes it, one taken out drops it.
  void SetModel(CVEShapeOwner* pModel) override;

  /// Adds every port of this composite and of its children (nested composites included) with
  /// its counterpart in other, a copy of this composite.
  void CollectDeepPortMap(const CVECompositeShape& other, CVEPortMap& map) const;

protected:
  /// Lets every link among the children (at any depth) follow its ports.
  void RelayoutChildLinks();

private:
  template <typename Pred>
  CVEDrawShape* FindDeep(const Pred& pred) const;
  CVEDrawShape* ChildAt(const CPoint& pt) const;
  void SetChildren(std::vector<CVEDrawShape*>& children);
  void MapChildren(const CRect& from, const CRect& to);
  /// Ends a transform that moved the children itself: the frame is the outline again.
  void EndOwnLayout();
  BOOL IsAncestorOrSelf(const CVEDrawShape* pShape) const;
  /// A child leaving the composite leaves its model with it.
  void DropChildModel(CVEDrawShape* pChild) const;

  CVECompList m_children;
  CRect m_rcFrame;
  int m_nLayoutHold = 0;  ///< above 0 while a transform moves the children itself
};

/// A group of shapes: a composite made by grouping (and by the SVG reader for its groups),
/// created empty on a rectangle, often (0, 0, 100, 100), to which members are appended.
class CVEGroupShape : public CVECompositeShape
{
  DECLARE_SERIAL(CVEGroupShape)

public:
  CVEGroupShape();
  CVEGroupShape(const CVEGroupShape& src);
  CVEGroupShape& operator=(const CVEGroupShape& src);

  CVEDrawShape* Copy() const override;
  /// The composite's data, then WORD version 1 (no own fields yet).
  void Serialize(CArchive& ar) override;

  /// The members: the composite's children.
  int GetMemberCount() const { return GetCompCount(); }
};
