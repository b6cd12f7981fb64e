#pragma once
// VEPortShapes.h: connection ports (CVEPortShape), shapes that carry them (CVEDrawPortsShape) and links between them (CVELinkShape).
//
// Who holds whom, so that nothing dangles through Serialize, Copy or delete:
// - A CVEDrawPortsShape owns its ports: its port list holds one counted reference to each and
//   makes itself the port's main shape. When it lets a port go (RemovePort, RemoveAllPorts,
//   its destructor) it clears the port's main shape first, so a port never points at a shape
//   that is gone; the port lives on while anyone else still holds it.
// - A CVELinkShape holds one counted reference to each of its two ports and registers itself
//   in the port's link list. The port's link list and main-shape pointer are plain pointers;
//   the link takes itself out of the list before it lets the port go, so a port that exists
//   never lists a dead link, and a port cannot die while a link holds it.
// - In an archive both the owner and the link store the port with WriteObject. Whichever comes
//   first stores it in full, the other a back reference to it, so a link stores its ports by
//   reference whenever their owner is in the same archive. Loading takes a new object as the
//   reader's reference and adds a reference for a back reference. An owner refuses a port that
//   another shape already owns (badFormat), so a damaged archive cannot give one port two owners.
// - Copy: a ports shape copies its ports (new, unlinked ports). A link copied on its own shares
//   the ports of its source, so the copy joins the same two shapes; a composite copy moves the
//   links among its children onto the children's copied ports (CVELinkShape::RemapPorts).

#include "vediagram/VECompList.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VELineShape.h"

#include "platform/Collections.h"

#include <unordered_map>
#include <vector>

class CVEDrawPortsShape;
class CVELinkShape;
class CVEPortShape;

/// Old port to new port, for moving links onto copied ports.
using CVEPortMap = std::unordered_map<const CVEPortShape*, CVEPortShape*>;

/// A connection port: a small box centred on its port point. Free (in a model by itself) or
/// attached to the CVEDrawPortsShape that owns it (its main shape), which places it from its
/// relative position (SetScale) whenever the owner's rectangle changes.
///
/// Width and height are the properties P_ID_PORTWIDTH and P_ID_PORTHEIGHT (4 when missing);
/// the type and side are members, mirrored into P_ID_PORTTYPE and P_ID_PORTSIDE when set
/// through their setters.
class CVEPortShape : public CVEDrawShape
{
  DECLARE_SERIAL(CVEPortShape)

public:
  /// Width and height of a port that has no size property.
  static constexpr int kDefaultSize = 4;
  /// Side numbers (SetCenterAtSide): 0 none.
  static constexpr int kSideNone = 0, kSideTop = 2, kSideRight = 3, kSideBottom = 4, kSideLeft = 5;

  CVEPortShape();
  /// A copy: same position, scale, type, side and properties; no owner and no links.
  CVEPortShape(const CVEPortShape& src);
  CVEPortShape& operator=(const CVEPortShape& src);
  ~CVEPortShape() override;

  /// A free port centred on the point.
  BOOL Create(const CPoint& pt);
  /// A free port centred on the rectangle's centre (the port keeps its own size).
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The base data, then WORD version 1, double scale x and y, int type, int side. Loading
  /// refuses a scale that is not finite and a side other than 0 and 2 to 5 (badFormat).
  void Serialize(CArchive& ar) override;

  /// The relative position on the owner: 0 left (top) to 1 right (bottom) of its snap
  /// rectangle; values outside place the port outside. An attached port moves at once.
  void SetScale(double fx, double fy);
  double GetScaleX() const { return m_dScaleX; }
  double GetScaleY() const { return m_dScaleY; }
  int GetPortType() const { return m_nPortType; }
  /// Sets the type member and P_ID_PORTTYPE.
  void SetPortType(int nType);
  int GetPortWidth() const;
  int GetPortHeight() const;
  /// Size in logical units, at least 1; the box is rebuilt about the same centre.
  void SetPortWidth(int nWidth);
  void SetPortHeight(int nHeight);
  int GetSide() const { return m_nSide; }
  /// Puts the port on a side of its owner (2 top, 3 right, 4 bottom, 5 left): the relative
  /// position across that side is set to it, the position along it is kept. 0 only records
  /// "no side". Other values change nothing. Also writes P_ID_PORTSIDE.
  void SetCenterAtSide(int nSide);

  /// The port point: the centre of its box.
  CPoint GetPortPoint() const;
  /// Moves the box so that it is centred on the point, and lets the links follow.
  void SetPortPoint(const CPoint& pt);
  /// The position, then the links follow the port point: whatever moves the port (its owner,
  /// a move or resize of a free port, a new size) moves the ends joined to it.
  void UpdatePosition() override;
  /// The owner, or null for a free port.
  CVEDrawPortsShape* GetOwner() const;

  /// The links that end on the port (not owned; see the file comment).
  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  CVELinkShape* GetLinkAt(int i) const;
  /// Called by CVELinkShape when it joins or leaves the port.
  void AddLink(CVELinkShape* pLink);
  void RemoveLink(CVELinkShape* pLink);
  /// Lets every link follow the port point (CVELinkShape::Relayout).
  void NotifyLinks();

  /// The port mark (the proxy's DoDrawCustomPort) on the port point.
  void OnDrawFlat(CDC* pDC) override;
  void OnDraw3d(CDC* pDC) override;
  /// A port casts no shadow.
  void OnDrawShadow(CDC* pDC) override;
  /// Size and type properties take effect; the rest goes to the base.
  void OnPropertyChange(const int& nPropID, CVEPropList* pProps) override;

private:
  void BuildBox(const CPoint& ptCenter);

  double m_dScaleX = 0.5;
  double m_dScaleY = 0.5;
  int m_nPortType = 0;
  int m_nSide = kSideNone;
  std::vector<CVELinkShape*> m_links;  ///< not owned; one entry per link end on this port
};

/// A shape with connection ports. The ports follow the shape: moving, scaling, positioning,
/// rotating and skewing it, or any change of its points followed by UpdatePosition or
/// UpdateComp, places every port again from its relative position, and the links on the ports
/// follow. Ports are drawn by DrawPorts, which the canvas calls while it shows ports, so the
/// shape's own drawing passes never paint them.
class CVEDrawPortsShape : public CVEDrawShape
{
  DECLARE_SERIAL(CVEDrawPortsShape)

public:
  CVEDrawPortsShape();
  /// A copy with copies of the source's ports.
  CVEDrawPortsShape(const CVEDrawPortsShape& src);
  CVEDrawPortsShape& operator=(const CVEDrawPortsShape& src);
  ~CVEDrawPortsShape() override;

  /// The base's Create; no ports are made (classes add theirs, or CreateDefaultPorts).
  BOOL Create(CRect& rect, CString strName) override;
  CVEDrawShape* Copy() const override;
  /// The base data, then WORD version 1, then the port count and each port (WriteObject).
  void Serialize(CArchive& ar) override;

  // ---- ports -----------------------------------------------------------------------------
  /// A new port at the relative position (see CVEPortShape::SetScale), owned by the shape.
  /// Returns it; the pointer stays valid while the shape holds the port (AddRef to keep it).
  CVEPortShape* CreateDefaultPort(double fx, double fy);
  /// The default ports of a new shape, as the current visual proxy gives them
  /// (GenerateDefaultPorts); none when the proxy empties the list. Returns the count made.
  int CreateDefaultPorts();
  /// Attaches a free port (the shape takes its own reference and places it from its scale).
  /// FALSE for null, for a port of another shape and for one already here.
  BOOL AddPort(CVEPortShape* pPort);
  /// Detaches one port (it becomes free); FALSE when it is not one of this shape's.
  BOOL RemovePort(CVEPortShape* pPort);
  /// Detaches every port. Links on them keep their ports, which become free.
  void RemoveAllPorts();
  int GetPortCount() const { return m_ports.GetCount(); }
  /// Port i, or null out of range.
  CVEPortShape* GetPortAt(int i) const;
  int FindPort(const CVEPortShape* pPort) const { return m_ports.Find(pPort); }
  /// The port list (each entry a CVEPortShape).
  const CVECompList& GetPortList() const { return m_ports; }
  /// Places every port from its relative position on the snap rectangle.
  void LayoutPorts();
  /// Draws the port marks.
  void DrawPorts(CDC* pDC);
  /// Adds each of this shape's ports and its copy in other (same order) to the map.
  void CollectPortMap(const CVEDrawPortsShape& other, CVEPortMap& map) const;

  // ---- geometry, with the ports following ---------------------------------------------------
  /// The base widening, and room for the port marks.
  void CalcExtendBoundRect(CRect& rect) const override;
  void UpdatePosition() override;
  void UpdateComp() override;
  void ScaleShape(double sx, double sy, double cx, double cy) override;
  void PositionShape(const CRect& rect) override;
  /// The base rotation; each port keeps its place on the turned outline.
  void RotateShape(double dTenths, double cx, double cy) override;
  /// Slants the shape horizontally by the angle (tenths of a degree, clockwise) about
  /// (cx, cy): x grows by tan(angle) * (y - cy). Angles are kept within -89 to 89 degrees.
  virtual void SkewXShape(double dTenths, double cx, double cy);
  /// The same vertically: y grows by tan(angle) * (x - cx).
  virtual void SkewYShape(double dTenths, double cx, double cy);
  /// The base's move (whose position update already places the ports), named here for the
  /// callers that move a shape with ports as such.
  void OffsetAllPoints(int dx, int dy);
  /// The ports reach the canvas too.
  void SetParentWnd(CVEPCanvasCore* pCanvas) override;
  /// The ports share the shape's model link: an attached port takes it, a detached one
  /// drops it.
  void SetModel(CVEShapeOwner* pModel) override;

protected:
  /// Applies an affine map (x' = a x + b y + c, y' = d x + e y + f) to the shape's own points
  /// and keeps the ports where the map takes them.
  void TransformAffine(double a, double b, double c, double d, double e, double f);
  /// Re-expresses every port's position (as it is now) relative to the current snap rectangle.
  void CapturePortScales(const std::vector<VEPPoint>& positions);
  std::vector<VEPPoint> GetPortPositions() const;

private:
  /// Takes over one reference that the caller holds.
  void AttachOwnedPort(CVEPortShape* pPort);
  void DetachPort(CVEPortShape* pPort);

  CVECompList m_ports;
  int m_nLayoutHold = 0;  ///< above 0 while a transform re-expresses the ports itself
};

/// A connector between two ports: a polyline whose first point follows the start port and
/// whose last point follows the end port (either may be absent: that end stays where it is).
/// Its inner points are kept as the user placed them.
class CVELinkShape : public CVELineShape
{
  DECLARE_SERIAL(CVELinkShape)

public:
  CVELinkShape();
  /// A copy on the same ports (see the file comment).
  CVELinkShape(const CVELinkShape& src);
  CVELinkShape& operator=(const CVELinkShape& src);
  ~CVELinkShape() override;

  /// The polyline through the points (at least two), joined to the ports (either may be
  /// null); its ends move onto the ports at once. FALSE and no change with fewer than two
  /// points.
  virtual BOOL Create(const POINT* pPoints, int nCount, CVEPortShape* pStartPort, CVEPortShape* pEndPort);
  virtual BOOL Create(CArray<CPoint, CPoint>* pPoints, CVEPortShape* pStartPort, CVEPortShape* pEndPort);
  using CVELineShape::Create;
  CVEDrawShape* Copy() const override;
  /// The line's data, then WORD version 1, the start port and the end port (WriteObject, null
  /// for none). Loading refuses an object that is not a port (badClass).
  void Serialize(CArchive& ar) override;

  CVEPortShape* GetStartPort() const { return m_pStartPort; }
  CVEPortShape* GetEndPort() const { return m_pEndPort; }
  /// Joins an end to a port (null leaves that end free); the end moves onto it.
  void SetStartPort(CVEPortShape* pPort);
  void SetEndPort(CVEPortShape* pPort);
  /// Moves each end whose port is in the map onto the mapped port.
  void RemapPorts(const CVEPortMap& map);

  /// Follows the ports: RelayoutTrackPoints(-1).
  virtual void Relayout();
  /// Moves ends onto their ports: -1 both ends, 0 the start end, 1 the finish end; other
  /// values change nothing. A link of fewer than two points is left alone.
  virtual void RelayoutTrackPoints(int nEnd);
  /// The label box: rect keeps its size and is centred on the middle of the link's middle
  /// segment; nFlag becomes 1. Without two points rect stays and nFlag becomes 0.
  virtual void CalcLabelPosition(CRect& rect, int& nFlag);
  void DoAddCustProp() override;

  /// Called by a port that is going away while still listed (it does not release it).
  void OnPortDestroyed(const CVEPortShape* pPort);

private:
  static void JoinPort(CVEPortShape*& pSlot, CVEPortShape* pPort, CVELinkShape* pLink);

  CVEPortShape* m_pStartPort = nullptr;  ///< one counted reference
  CVEPortShape* m_pEndPort = nullptr;    ///< one counted reference
};
