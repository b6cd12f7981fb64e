// VEDrawShape.cpp: the base shape: identity, points, properties, storage, events and the drawing sequence.

#include "vediagram/VEDrawShape.h"

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/File.h"
#include "platform/GdiObjects.h"
#include "platform/LoadError.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

// Holds the state and default behaviour of a diagram shape: points, anchors, properties, file
// storage and painting. Points are kept twice, as integers for drawing and as doubles for
// transforms; a bulk change edits one set, derives the other and then refreshes m_rcSnap through
// UpdatePosition. Property writes land in m_props or in a few plain members, and drop the cached
// pen or brush they feed so that the next draw builds it again. OnDraw runs the painting: it takes
// over a pending value, draws the shadow, selects pen and brush, draws the body and gives the DC
// its old objects back. Serialize and LoadBase share one field order, and LoadBase changes the
// shape only after the base data has been read in full.
IMPLEMENT_DYNAMIC(CVEBaseShape, CObject)
IMPLEMENT_SERIAL(CVEDrawShape, CVEBaseShape, 0)

namespace {

constexpr double kPi = 3.14159265358979323846;

/// Head of a single-shape file after the archive's own head: "QSHP" and a WORD version.
constexpr DWORD kShapeFileMagic = 0x50485351u;  // 'Q' 'S' 'H' 'P'
constexpr WORD kShapeFileVersion = 1;

// These IDs live in members (m_strName and the three keys in Rare), not in m_props, so the
// property methods must branch on this test before they touch the list.
bool IsMemberProp(int nPropID)
{
  return nPropID == P_ID_NAME || nPropID == P_ID_ID1 || nPropID == P_ID_ID2 || nPropID == P_ID_ID3;
}

// Properties the cached pen is built from. An ID that comes to influence GetTrackPenObject must be
// added here, or the old pen stays in use after a change.
bool IsLineProp(int nPropID)
{
  return nPropID == P_ID_LINE_WIDTH || nPropID == P_ID_LINE_COLOR || nPropID == P_ID_PEN_STYLE ||
         nPropID == P_ID_NULL_PEN;
}

// The fill counterpart of IsLineProp: a change to one of these drops the cached brush.
bool IsFillProp(int nPropID)
{
  return nPropID == P_ID_BK_COLOR || nPropID == P_ID_PATTERNCOLOR || nPropID == P_ID_TRANSPARENT ||
         nPropID == P_ID_BURSHTYPE || nPropID == P_ID_TRANSPARENTVALUE;
}

/// A property's value, or the given default when the shape lacks it (or it does not convert).
BOOL BoolProp(const CVEDrawShape& shape, int nPropID, BOOL b)
{
  // The result is ignored on purpose: when the getter fails, b still holds the caller's default,
  // and that is what goes back.
  shape.GetPropBoolValue(nPropID, b);
  return b;
}

int IntProp(const CVEDrawShape& shape, int nPropID, int n)
{
  shape.GetPropIntValue(nPropID, n);
  return n;
}

double DoubleProp(const CVEDrawShape& shape, int nPropID, double d)
{
  shape.GetPropDoubleValue(nPropID, d);
  return d;
}

COLORREF ColorProp(const CVEDrawShape& shape, int nPropID, COLORREF c)
{
  shape.GetPropColorValue(nPropID, c);
  return c;
}

CString StringProp(const CVEDrawShape& shape, int nPropID, CString s)
{
  shape.GetPropStringValue(nPropID, s);
  return s;
}

// Brings an angle in tenths of a degree into 0..3599. The remainder of a negative number is
// negative in C++, hence the second step: -100 gives -100, then 3500, and 3500 stays; 3650 gives
// 50.
int NormalizeTenths(long long n)
{
  return static_cast<int>(((n % 3600) + 3600) % 3600);
}

// Refuses NaN and infinity with badFormat while loading. One such coordinate would otherwise
// spread through the scaling, rotation and rounding done later on the points.
double ReadFinite(CArchive& ar)
{
  double d;
  ar >> d;
  if (!std::isfinite(d))
    ar.ThrowException(CArchiveException::badFormat, "CVEDrawShape");
  return d;
}

// Reads a stored flag as an int and folds it to TRUE or FALSE, so a stored 7 becomes 1 and
// comparing with TRUE keeps working.
BOOL ReadBool(CArchive& ar)
{
  int n;
  ar >> n;
  return n ? TRUE : FALSE;
}

}  // namespace

// GDI objects of one shape and the state of the DC they are selected into. Null is a valid answer
// for pen and brush, so the built flags, not the pointers, tell whether the properties have been
// consulted. The body and the shadow have separate DC and old-object slots, so preparing one does
// not overwrite what the other must put back.
struct CVEDrawShape::CachedGdi
{
  std::unique_ptr<CPen> pen;
  std::unique_ptr<CBrush> brush;
  bool bPenBuilt = false;    ///< pen is what the properties give (null: no line)
  bool bBrushBuilt = false;  ///< brush is what the properties give (null: no fill)
  // Non-null between PrepareDC and ClearDC; meanwhile a released pen or brush goes to retired
  // instead of being deleted.
  CDC* pPreparedDC = nullptr;
  CGdiObject* pOldPen = nullptr;
  CGdiObject* pOldBrush = nullptr;
  /// Objects released while still selected into the prepared DC; freed by ClearDC.
  std::vector<std::unique_ptr<CGdiObject>> retired;
  CDC* pShadowDC = nullptr;
  CGdiObject* pShadowOldPen = nullptr;
  CGdiObject* pShadowOldBrush = nullptr;
  std::unique_ptr<CBrush> shadowBrush;
};

// ---------------------------------------------------------------- lifetime

CVEDrawShape::CVEDrawShape() = default;

// The base is default-constructed and the work left to operator=, so a new field needs to be added
// in one place only.
CVEDrawShape::CVEDrawShape(const CVEDrawShape& src) : CVEBaseShape()
{
  *this = src;
}

// Defaulted here rather than in a header because m_gdi's unique_ptr needs the complete CachedGdi
// type to delete it.
CVEDrawShape::~CVEDrawShape() = default;

// One shared empty string with static lifetime, so it can be handed out by reference without
// dangling.
const CString& CVEDrawShape::NoText()
{
  static const CString empty;
  return empty;
}

// Creates the block of seldom used fields on first write access. Readers should test m_rare
// instead, as GetTrackPoints does, so that merely looking at a shape allocates nothing.
CVEDrawShape::Rare& CVEDrawShape::GetRare()
{
  if (!m_rare)
    m_rare = std::make_unique<Rare>();
  return *m_rare;
}

const std::vector<CPoint>& CVEDrawShape::GetTrackPoints() const
{
  static const std::vector<CPoint> none;
  return m_rare ? m_rare->trackPoints : none;
}

// Built at the first draw: most loaded shapes never need a pen or brush of their own.
CVEDrawShape::CachedGdi& CVEDrawShape::Gdi()
{
  if (!m_gdi)
    m_gdi = std::make_unique<CachedGdi>();
  return *m_gdi;
}

// Deep copy: the Rare block and the matrix are cloned, so the two shapes share neither. The
// reference count, the parent window and the GDI cache are not taken over; the target keeps its
// own.
CVEDrawShape& CVEDrawShape::operator=(const CVEDrawShape& src)
{
  if (this == &src)
    return *this;
  m_rcSnap = src.m_rcSnap;
  m_nType = src.m_nType;
  m_nShapeID = src.m_nShapeID;
  m_nFormatVersion = src.m_nFormatVersion;
  m_strName = src.m_strName;
  m_bLabelFlag = src.m_bLabelFlag;
  // A source without a Rare block also clears the target's, so no old caption or key is left
  // behind.
  m_rare = src.m_rare ? std::make_unique<Rare>(*src.m_rare) : nullptr;
  m_bLocked = src.m_bLocked;
  m_bOrderLine = src.m_bOrderLine;
  m_bShowFontProp = src.m_bShowFontProp;
  m_nRotateAngle = src.m_nRotateAngle;
  m_pts = src.m_pts;
  m_ptAnchor = src.m_ptAnchor;
  m_dptAnchor = src.m_dptAnchor;
  m_ptTrackAnchor = src.m_ptTrackAnchor;
  m_dptTrackAnchor = src.m_dptTrackAnchor;
  m_pMatrix = src.m_pMatrix ? std::make_unique<CVEMatrix>(*src.m_pMatrix) : nullptr;
  m_props = src.m_props;
  // The copied properties may ask for another colour or width, so the target's cached objects no
  // longer match.
  ReleaseBrushObject();
  ReleaseTrackPenObject();
  return *this;
}

long CVEDrawShape::AddRef() { return ++m_nRef; }

// Deletes the shape once the count reaches zero or falls below it. After a return of 0 the pointer
// is dead, which is why the count is held in a local and no member is read after the delete.
long CVEDrawShape::Release()
{
  const long n = --m_nRef;
  if (n <= 0) {
    delete this;
    return 0;
  }
  return n;
}

// Gives a new shape its place and name. The caller's rect is normalized in place. Points set
// beforehand win: the rectangle then supplies nothing and the position comes from those points.
BOOL CVEDrawShape::Create(CRect& rect, CString strName)
{
  rect.NormalizeRect();
  if (m_pts.empty()) {
    // Corners run top left, top right, bottom right, bottom left, so joining neighbours gives the
    // outline and not a crossed figure.
    const CPoint corners[4] = {CPoint(rect.left, rect.top), CPoint(rect.right, rect.top),
                               CPoint(rect.right, rect.bottom), CPoint(rect.left, rect.bottom)};
    SetPoints(corners, 4);
  }
  if (!strName.IsEmpty())
    m_strName = strName;
  // SetPoints has already done this for the corners; the call matters for a shape that came with
  // points of its own.
  UpdatePosition();
  DoAddCustProp();
  return TRUE;
}

// The caller owns the new object. This creates a plain CVEDrawShape, so a derived class must
// override it to keep its own type and fields.
CVEDrawShape* CVEDrawShape::Copy() const { return new CVEDrawShape(*this); }

// ---------------------------------------------------------------- storage

void CVEDrawShape::Serialize(CArchive& ar)
{
  CVEBaseShape::Serialize(ar);
  if (ar.IsLoading()) {
    LoadBase(ar);
    return;
  }
  // Fields have no tags in the archive, so the order here must stay in step with LoadBase, and a
  // change of layout needs a new kFormatVersion. The version comes first so that the reader knows
  // it before anything else.
  ar << kFormatVersion << m_nType << m_nShapeID;
  ar << m_strName << GetObjectCaption() << GetLabelText() << m_bLabelFlag;
  ar << GetKeyId1() << GetKeyId2() << GetKeyId3();
  ar << m_bLocked << m_bOrderLine << m_nRotateAngle;
  // The casts select the int form that LoadBase reads back, whatever width the rectangle's own
  // members have.
  ar << static_cast<int>(m_rcSnap.left) << static_cast<int>(m_rcSnap.top) << static_cast<int>(m_rcSnap.right)
     << static_cast<int>(m_rcSnap.bottom);
  // Both forms of a point are stored, so the fractions in the doubles survive and the integers
  // come back exactly as they were, without new rounding.
  ar.WriteCount(static_cast<DWORD>(m_pts.size()));
  const CPoint* pts = m_pts.Ints();
  const VEPPoint* dpts = m_pts.Doubles();
  for (size_t i = 0; i < m_pts.size(); ++i)
    ar << static_cast<int>(pts[i].x) << static_cast<int>(pts[i].y) << dpts[i].x << dpts[i].y;
  ar << static_cast<int>(m_ptAnchor.x) << static_cast<int>(m_ptAnchor.y) << m_dptAnchor.x << m_dptAnchor.y;
  // A flag tells whether nine doubles follow, row by row.
  ar << static_cast<BOOL>(m_pMatrix ? TRUE : FALSE);
  if (m_pMatrix)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        ar << m_pMatrix->m[r][c];
  m_props.Serialize(ar);
}

// Reads the base fields into locals and assigns them at the end, so an exception on the way leaves
// the shape as it was. Fields of derived classes come after this and are not covered; OpenDocument
// protects those with its snapshot.
void CVEDrawShape::LoadBase(CArchive& ar)
{
  const int nVersion = VELoadVersion<int>(ar, kFormatVersion, GetRuntimeClass()->m_lpszClassName);

  int nType;
  DWORD nShapeID;
  CString strName, strCaption, strLabel, strKey1, strKey2, strKey3;
  ar >> nType >> nShapeID >> strName >> strCaption >> strLabel;
  const BOOL bLabelFlag = ReadBool(ar);
  ar >> strKey1 >> strKey2 >> strKey3;
  const BOOL bLocked = ReadBool(ar);
  const BOOL bOrderLine = ReadBool(ar);
  int nRotate;
  ar >> nRotate;
  // The same range NormalizeTenths produces; 3600 itself is refused because a full turn is stored
  // as 0.
  if (nRotate < 0 || nRotate >= 3600)
    ar.ThrowException(CArchiveException::badFormat, GetRuntimeClass()->m_lpszClassName);
  int l, t, r, b;
  ar >> l >> t >> r >> b;
  // A stored rectangle must already be normalized. Equal sides are accepted, since a horizontal or
  // vertical line has no height or width.
  if (l > r || t > b)
    ar.ThrowException(CArchiveException::badFormat, GetRuntimeClass()->m_lpszClassName);

  // 24 is the stored size of one point: two 4-byte ints and two 8-byte doubles.
  const DWORD nCount = ar.ReadCount(24);
  CVEPointStore store;
  store.Resize(nCount);
  CPoint* points = store.Ints();
  VEPPoint* dpoints = store.Doubles();
  for (DWORD i = 0; i < nCount; ++i) {
    int x, y;
    ar >> x >> y;
    points[i] = CPoint(x, y);
    dpoints[i].x = ReadFinite(ar);
    dpoints[i].y = ReadFinite(ar);
  }
  int ax, ay;
  ar >> ax >> ay;
  VEPPoint dAnchor;
  dAnchor.x = ReadFinite(ar);
  dAnchor.y = ReadFinite(ar);

  std::unique_ptr<CVEMatrix> pMatrix;
  if (ReadBool(ar)) {
    pMatrix = std::make_unique<CVEMatrix>();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        pMatrix->m[r][c] = ReadFinite(ar);
  }
  // Properties go into a fresh list, so a failure halfway cannot mix old and new values in
  // m_props.
  CVEPropList props;
  props.Serialize(ar);

  // Everything was read: commit.
  m_nFormatVersion = nVersion;
  m_nType = nType;
  m_nShapeID = nShapeID;
  m_strName = std::move(strName);
  m_bLabelFlag = bLabelFlag;
  // A plain shape gets no Rare block. One that already exists is overwritten even with empty
  // strings, because texts and keys from before the load must not survive.
  if (m_rare || !strCaption.IsEmpty() || !strLabel.IsEmpty() || !strKey1.IsEmpty() || !strKey2.IsEmpty() ||
      !strKey3.IsEmpty()) {
    Rare& rare = GetRare();
    rare.strCaption = std::move(strCaption);
    rare.strLabel = std::move(strLabel);
    rare.strKeyId1 = std::move(strKey1);
    rare.strKeyId2 = std::move(strKey2);
    rare.strKeyId3 = std::move(strKey3);
    // Drag points and a pending value belong to the state before the load; they are not stored, so
    // they are dropped.
    rare.trackPoints.clear();
    rare.bValuePending = FALSE;
  }
  m_bLocked = bLocked;
  m_bOrderLine = bOrderLine;
  m_nRotateAngle = nRotate;
  m_pts = std::move(store);
  m_ptAnchor = CPoint(ax, ay);
  m_dptAnchor = dAnchor;
  // The track anchor is not in the file; it starts out equal to the real one.
  m_ptTrackAnchor = m_ptAnchor;
  m_dptTrackAnchor = m_dptAnchor;
  m_pMatrix = std::move(pMatrix);
  m_props = std::move(props);
  // Stored as it was: a class may keep a position other than its points' bounds
  // (GeometryUpdated), and a shape without points has only this.
  m_rcSnap = CRect(l, t, r, b);
  // The loaded properties may call for another pen and brush than those cached.
  ReleaseBrushObject();
  ReleaseTrackPenObject();
}

// Ends the file's life in either case: bAbort gives it up through Abort, otherwise Close runs and
// its exception is passed on. The object is deleted even when Close throws, so the caller must not
// use or delete pFile afterwards.
void CVEDrawShape::ReleaseFile(CFile* pFile, BOOL bAbort)
{
  if (!pFile)
    return;
  if (bAbort) {
    pFile->Abort();
  } else {
    try {
      pFile->Close();
    } catch (...) {
      delete pFile;
      throw;
    }
  }
  delete pFile;
}

// Writes magic, version, class name and then the shape's own data. Returns FALSE when the file
// cannot be opened or an archive or file exception occurs, and in that case the file is aborted
// rather than closed.
BOOL CVEDrawShape::SaveDocument(const char* lpszPathName)
{
  CFile* pFile = new CFile;
  CFileException fe;
  if (!pFile->Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
    delete pFile;
    return FALSE;
  }
  try {
    {
      CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
      ar.m_bForceFlat = FALSE;
      ar << kShapeFileMagic << kShapeFileVersion << CString(GetRuntimeClass()->m_lpszClassName);
      Serialize(ar);
      // Closed explicitly so that a failing last write throws here, inside the try, instead of
      // going unnoticed when the archive is destroyed.
      ar.Close();
    }
    // The replacement is renamed over the old file only here; a failure must not pass as
    // success, so the close runs inside the try.
    CFile* p = pFile;
    // ReleaseFile deletes the object even if Close throws, so pFile is cleared first; otherwise
    // the handler below would release it a second time.
    pFile = nullptr;
    ReleaseFile(p, FALSE);
  } catch (const CException&) {
    if (pFile)
      ReleaseFile(pFile, TRUE);
    return FALSE;
  }
  return TRUE;
}

// Replaces this shape's content with that of a file saved from the same class. Any failure after
// opening returns FALSE with the shape put back from the snapshot and the reason reported.
BOOL CVEDrawShape::OpenDocument(const char* lpszPathName)
{
  CFile* pFile = new CFile;
  CFileException fe;
  if (!pFile->Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
    delete pFile;
    ReportLoadError(TR_ARCHIVE, CLoadError::FromException(fe, lpszPathName));
    return FALSE;
  }
  // An empty file counts as success and leaves the shape untouched.
  if (pFile->GetLength() == 0) {
    ReleaseFile(pFile, TRUE);
    return TRUE;
  }
  // Own classes read their fields after the base data; should one of them fail, the
  // shape goes back to this copy of itself, so nothing is left half loaded.
  CMemFile snapshot;
  {
    CArchive ar(&snapshot, CArchive::store);
    Serialize(ar);
    ar.Close();
  }
  auto restore = [&] {
    try {
      CMemFile back(snapshot.Data());
      CArchive ar(&back, CArchive::load);
      Serialize(ar);
    } catch (const std::exception&) {
      // Our own bytes of a moment ago; nothing better is left to try.
    }
  };
  try {
    CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    ar.m_bForceFlat = FALSE;
    DWORD magic;
    CString strClass;
    ar >> magic;
    if (magic != kShapeFileMagic)
      ar.ThrowException(CArchiveException::badFormat);
    VELoadVersion<WORD>(ar, kShapeFileVersion, nullptr);
    ar >> strClass;
    // The name must match exactly: a file saved from a derived or base class is refused, since its
    // fields would follow another layout.
    if (strClass != GetRuntimeClass()->m_lpszClassName)
      ar.ThrowException(CArchiveException::badClass, strClass);
    Serialize(ar);
    // Leftover bytes mean that the reader and the data disagree on the layout, so the load is
    // rejected even though every field was read.
    if (ar.GetRemaining() != 0)
      ar.ThrowException(CArchiveException::badFormat, GetRuntimeClass()->m_lpszClassName);
    ar.Close();
  } catch (const std::exception& e) {
    // An archive's fault, a file error or a lack of memory: the caller gets FALSE, the
    // reason goes to the last load error and the trace.
    restore();
    ReleaseFile(pFile, TRUE);
    ReportLoadError(TR_ARCHIVE, CLoadError::FromException(e, lpszPathName, GetRuntimeClass()->m_lpszClassName));
    return FALSE;
  }
  // The file was only read, so there is nothing to commit, and Abort is enough on the success path
  // too.
  ReleaseFile(pFile, TRUE);
  return TRUE;
}

// ---------------------------------------------------------------- properties

int CVEDrawShape::PutPropValue(int nPropID, const VE_VALUE& value)
{
  if (IsMemberProp(nPropID)) {
    CString s;
    if (!value.TryGetString(s))
      return 0;
    switch (nPropID) {
    case P_ID_NAME: m_strName = s; break;
    case P_ID_ID1: SetKeyId1(s); break;
    case P_ID_ID2: SetKeyId2(s); break;
    default: SetKeyId3(s); break;
    }
    return 1;
  }
  const int n = m_props.PutPropValue(nPropID, value);
  // The cache is dropped only after a successful write. Pen and brush are handled apart, so a new
  // line colour does not cost a new brush.
  if (n) {
    if (IsLineProp(nPropID))
      ReleaseTrackPenObject();
    else if (IsFillProp(nPropID))
      ReleaseBrushObject();
  }
  return n;
}

// Reads from the same places PutPropValue writes to. Name and keys always succeed, even when
// empty; other IDs succeed or fail as m_props decides.
int CVEDrawShape::GetPropValue(VE_VALUE& value, int nPropID) const
{
  switch (nPropID) {
  case P_ID_NAME: value = VE_VALUE(m_strName); return 1;
  case P_ID_ID1: value = VE_VALUE(GetKeyId1()); return 1;
  case P_ID_ID2: value = VE_VALUE(GetKeyId2()); return 1;
  case P_ID_ID3: value = VE_VALUE(GetKeyId3()); return 1;
  default: return m_props.GetPropValue(value, nPropID);
  }
}

// Name and keys have no numeric form: this getter and its int, UINT, double and colour siblings
// answer FALSE for them and leave the output alone, so a default placed there by the caller
// survives.
BOOL CVEDrawShape::GetPropBoolValue(int nPropID, BOOL& b) const
{
  return IsMemberProp(nPropID) ? FALSE : m_props.GetPropBoolValue(nPropID, b);
}

BOOL CVEDrawShape::GetPropIntValue(int nPropID, int& n) const
{
  return IsMemberProp(nPropID) ? FALSE : m_props.GetPropIntValue(nPropID, n);
}

BOOL CVEDrawShape::GetPropUIntValue(int nPropID, UINT& u) const
{
  return IsMemberProp(nPropID) ? FALSE : m_props.GetPropUIntValue(nPropID, u);
}

BOOL CVEDrawShape::GetPropDoubleValue(int nPropID, double& d) const
{
  return IsMemberProp(nPropID) ? FALSE : m_props.GetPropDoubleValue(nPropID, d);
}

BOOL CVEDrawShape::GetPropColorValue(int nPropID, COLORREF& c) const
{
  return IsMemberProp(nPropID) ? FALSE : m_props.GetPropColorValue(nPropID, c);
}

// Unlike the numeric getters, this goes through GetPropValue, so name and keys can be read here as
// well. A value that is missing or has no string form gives FALSE.
BOOL CVEDrawShape::GetPropStringValue(int nPropID, CString& s) const
{
  VE_VALUE v;
  if (!GetPropValue(v, nPropID))
    return FALSE;
  return v.TryGetString(s);
}

// Returns whether there was something to remove. For name and keys that means a non-empty text,
// since those members cannot be absent, only empty.
BOOL CVEDrawShape::RemovePropValue(int nPropID)
{
  if (IsMemberProp(nPropID)) {
    if (nPropID == P_ID_NAME) {
      const BOOL had = !m_strName.IsEmpty();
      m_strName.Empty();
      return had;
    }
    // Without a Rare block the keys are empty, and creating one just to clear it would be a waste.
    if (!m_rare)
      return FALSE;
    CString& s = nPropID == P_ID_ID1 ? m_rare->strKeyId1 : nPropID == P_ID_ID2 ? m_rare->strKeyId2 : m_rare->strKeyId3;
    const BOOL had = !s.IsEmpty();
    s.Empty();
    return had;
  }
  const BOOL had = m_props.RemoveProp(nPropID);
  if (had) {
    if (IsLineProp(nPropID))
      ReleaseTrackPenObject();
    else if (IsFillProp(nPropID))
      ReleaseBrushObject();
  }
  return had;
}

// Writes nothing; it only drops the cached object that depends on the changed property.
void CVEDrawShape::OnPropertyChange(const int& nPropID, CVEPropList* /*pProps*/)
{
  if (IsLineProp(nPropID))
    ReleaseTrackPenObject();
  else if (IsFillProp(nPropID))
    ReleaseBrushObject();
}

void CVEDrawShape::ReleaseBrushObject()
{
  if (!m_gdi)
    return;
  // A brush still selected into a prepared DC lives on until ClearDC gives the DC its own
  // back; the next draw builds a new one all the same.
  if (m_gdi->pPreparedDC && m_gdi->brush)
    m_gdi->retired.push_back(std::move(m_gdi->brush));
  // After a move into retired the pointer is already null; this reset frees the brush in the case
  // where no DC is prepared.
  m_gdi->brush.reset();
  m_gdi->bBrushBuilt = false;
}

// Same handling as for the brush: GDI objects must not be deleted while selected into a DC, so a
// pen in use is parked in retired until ClearDC.
void CVEDrawShape::ReleaseTrackPenObject()
{
  if (!m_gdi)
    return;
  if (m_gdi->pPreparedDC && m_gdi->pen)
    m_gdi->retired.push_back(std::move(m_gdi->pen));
  m_gdi->pen.reset();
  m_gdi->bPenBuilt = false;
}

// The fallback is read from gfxData at each call and not written into the shape, so a shape
// without a colour of its own follows the current default.
COLORREF CVEDrawShape::GetBkColor() const
{
  return ColorProp(*this, P_ID_BK_COLOR, gfxData.m_crDefFill);
}

void CVEDrawShape::SetBkColor(COLORREF cr) { PutPropValue(P_ID_BK_COLOR, VE_VALUE::Color(cr)); }

COLORREF CVEDrawShape::GetPatternColor() const
{
  return ColorProp(*this, P_ID_PATTERNCOLOR, gfxData.m_crDefPattern);
}

void CVEDrawShape::SetPatternColor(COLORREF cr) { PutPropValue(P_ID_PATTERNCOLOR, VE_VALUE::Color(cr)); }

int CVEDrawShape::GetBrushType() const
{
  return IntProp(*this, P_ID_BURSHTYPE, gfxData.m_nDefBrushType);
}

COLORREF CVEDrawShape::GetLineColor() const
{
  return ColorProp(*this, P_ID_LINE_COLOR, gfxData.m_crDefLine);
}

int CVEDrawShape::GetLineWidth() const
{
  return IntProp(*this, P_ID_LINE_WIDTH, gfxData.m_nDefLineWidth);
}

int CVEDrawShape::GetPenStyle() const
{
  return IntProp(*this, P_ID_PEN_STYLE, gfxData.m_nDefPenStyle);
}

// A line can be switched off in three ways: the null pen flag, the "no colour" value or the
// PS_NULL style. GetTrackPenObject and CalcExtendBoundRect both rely on this answer.
BOOL CVEDrawShape::HasLine() const
{
  return !BoolProp(*this, P_ID_NULL_PEN, FALSE) && GetLineColor() != kVENoColor &&
         GetPenStyle() != static_cast<int>(PS_NULL);
}

// Transparent, brush type 0 or "no colour" as background each mean that no brush is built and the
// body is not filled.
BOOL CVEDrawShape::HasFill() const
{
  return !BoolProp(*this, P_ID_TRANSPARENT, FALSE) && GetBrushType() != 0 && GetBkColor() != kVENoColor;
}

double CVEDrawShape::GetMinValue() const { return DoubleProp(*this, P_ID_EXT_MINVALUE, 0.0); }

// With neither limit set, the range runs from 0 to 100.
double CVEDrawShape::GetMaxValue() const { return DoubleProp(*this, P_ID_EXT_MAXVALUE, 100.0); }

int CVEDrawShape::GetWeight() const
{
  return IntProp(*this, P_ID_FONT_WEIGHT, gfxData.m_nDefFontWeight);
}

BOOL CVEDrawShape::GetItalic() const { return BoolProp(*this, P_ID_FONT_ITALIC, FALSE); }

BOOL CVEDrawShape::GetUnderline() const { return BoolProp(*this, P_ID_FONT_UNDERLINE, FALSE); }

BOOL CVEDrawShape::GetStrikeOut() const { return BoolProp(*this, P_ID_FONT_STRIKEOUT, FALSE); }

int CVEDrawShape::GetTextHorzAlignment() const { return IntProp(*this, P_ID_TEXT_HORZ, 1); }

int CVEDrawShape::GetTextVertAlignment() const { return IntProp(*this, P_ID_TEXT_VERT, 1); }

BOOL CVEDrawShape::IsMultiLine() const { return BoolProp(*this, P_ID_TEXT_MULTILINE, FALSE); }

CString CVEDrawShape::GetFaceName() const
{
  return StringProp(*this, P_ID_FONT_FACENAME, CString("Arial"));
}

int CVEDrawShape::GetPointSize() const { return IntProp(*this, P_ID_FONT_POINTSIZE, 12); }

COLORREF CVEDrawShape::GetFontColor() const
{
  return ColorProp(*this, P_ID_FONT_COLOR, gfxData.m_crDefFont);
}

// ---------------------------------------------------------------- state

BOOL CVEDrawShape::IsVisible() const { return BoolProp(*this, P_ID_VISIBLE, TRUE); }

void CVEDrawShape::SetVisible(BOOL b) { PutPropValue(P_ID_VISIBLE, VE_VALUE::Bool(b)); }

BOOL CVEDrawShape::IsSelectProtect() const { return BoolProp(*this, P_ID_SELECTPROTECT, FALSE); }

void CVEDrawShape::SetSelectProtect(BOOL b) { PutPropValue(P_ID_SELECTPROTECT, VE_VALUE::Bool(b)); }

CString CVEDrawShape::GetToolTip() const { return StringProp(*this, P_ID_TOOPTIP, CString()); }

CString CVEDrawShape::GetEventString() const
{
  return StringProp(*this, P_ID_EVENT_STRING, CString());
}

int CVEDrawShape::GetEventType() const { return IntProp(*this, P_ID_EVENT_TYPE, 0); }

int CVEDrawShape::GetCursorType() const { return IntProp(*this, P_ID_CURSOR_TYPE, 0); }

CString CVEDrawShape::GetStateType() const
{
  return StringProp(*this, P_ID_STATE_VALUE, CString());
}

void CVEDrawShape::SetStateType(const CString& s) { PutPropValue(P_ID_STATE_VALUE, VE_VALUE(s)); }

CString CVEDrawShape::GetStateString() const
{
  return StringProp(*this, P_ID_STATE_STRING, CString());
}

CString CVEDrawShape::GetValueChangeScript() const
{
  return StringProp(*this, P_ID_VALUE_CHANGE_SCRIPT, CString());
}

// Only parks the value; it becomes current in DoCurrentValueChange, which OnDraw calls. The last
// one wins: setting 5 and then 7 before a draw makes 7 current, and 5 never is.
void CVEDrawShape::SetCurrentValue(double d)
{
  Rare& rare = GetRare();
  rare.dPendingValue = d;
  rare.bValuePending = TRUE;
}

void CVEDrawShape::DoCurrentValueChange()
{
  if (!m_rare || !m_rare->bValuePending)
    return;
  m_rare->dCurrentValue = m_rare->dPendingValue;
  m_rare->bValuePending = FALSE;
}

// ---------------------------------------------------------------- points and geometry

void CVEDrawShape::AllocMemory(int n)
{
  // A negative count is treated as zero, since the cast to size_t would turn -1 into a huge
  // number.
  m_pts.Assign(static_cast<size_t>(std::max(n, 0)));
}

// Replaces all points from integers and sets the doubles to the same values. Null or a count of
// zero or less removes the points; the position then stays where it was, because CalcPointsRect
// returns m_rcSnap for a shape without points.
void CVEDrawShape::SetPoints(const CPoint* pPoints, int nCount)
{
  if (!pPoints || nCount <= 0) {
    AllocMemory(0);
  } else {
    // Resize, not Assign: the points given may be this shape's own.
    m_pts.Resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
      m_pts.Ints()[i] = pPoints[i];
      m_pts.Doubles()[i] = VEPPoint(pPoints[i]);
    }
  }
  UpdatePosition();
}

// The doubles are the given data here and the integers are rounded from them, so fractions are
// kept for later transforms.
void CVEDrawShape::SetDoublePoints(const VEPPoint* pPoints, int nCount)
{
  if (!pPoints || nCount <= 0) {
    AllocMemory(0);
  } else {
    m_pts.Resize(static_cast<size_t>(nCount));
    std::copy(pPoints, pPoints + nCount, m_pts.Doubles());
    DoGenPoints();
  }
  UpdatePosition();
}

// An index out of range gives a default point instead of an error, so check GetSpotCount where the
// difference matters.
CPoint CVEDrawShape::GetPointAt(int i) const
{
  return i >= 0 && i < GetSpotCount() ? m_pts.Ints()[i] : CPoint();
}

VEPPoint CVEDrawShape::GetDPointAt(int i) const
{
  return i >= 0 && i < GetSpotCount() ? m_pts.Doubles()[i] : VEPPoint();
}

// Keeps both forms of the point in step but does not touch m_rcSnap. After one or more such edits
// call UpdatePosition, or the position rectangle describes the old points.
void CVEDrawShape::SetPointAt(int i, const CPoint& pt)
{
  if (i < 0 || i >= GetSpotCount())
    return;
  m_pts.Ints()[i] = pt;
  m_pts.Doubles()[i] = VEPPoint(pt);
}

void CVEDrawShape::SetDPointAt(int i, const VEPPoint& pt)
{
  if (i < 0 || i >= GetSpotCount())
    return;
  m_pts.Doubles()[i] = pt;
  m_pts.Ints()[i] =
    CPoint(CVEDrawHelper::RoundValue(pt.x), CVEDrawHelper::RoundValue(pt.y));
}

// Derives the integers from the doubles. The transforms edit only the doubles and then call this,
// so rounding errors do not add up over repeated scaling or turning.
void CVEDrawShape::DoGenPoints()
{
  CPoint* pts = m_pts.Ints();
  const VEPPoint* dpts = m_pts.Doubles();
  for (size_t i = 0; i < m_pts.size(); ++i)
    pts[i] = CPoint(CVEDrawHelper::RoundValue(dpts[i].x), CVEDrawHelper::RoundValue(dpts[i].y));
}

void CVEDrawShape::ValidatePoints()
{
  for (size_t i = 0; i < m_pts.size(); ++i)
    m_pts.Doubles()[i] = VEPPoint(m_pts.Ints()[i]);
  UpdatePosition();
}

// Takes a copy of points and anchor for dragging; OnDrawTrackCustom draws the copy while the real
// points stay put.
void CVEDrawShape::TrackUpdatePoints()
{
  GetRare().trackPoints.assign(m_pts.Ints(), m_pts.Ints() + m_pts.size());
  m_ptTrackAnchor = m_ptAnchor;
  m_dptTrackAnchor = m_dptAnchor;
}

void CVEDrawShape::OffsetAllPoints(int dx, int dy)
{
  for (size_t i = 0; i < m_pts.size(); ++i) {
    m_pts.Ints()[i].Offset(dx, dy);
    m_pts.Doubles()[i].x += dx;
    m_pts.Doubles()[i].y += dy;
  }
  m_ptAnchor.Offset(dx, dy);
  m_dptAnchor.x += dx;
  m_dptAnchor.y += dy;
  UpdatePosition();
}

void CVEDrawShape::MoveTo(int x, int y)
{
  const CRect r = GetSnapRect();
  OffsetAllPoints(x - r.left, y - r.top);
}

void CVEDrawShape::MoveCenterTo(const CPoint& pt)
{
  const CPoint c = GetCenterPoint();
  OffsetAllPoints(pt.x - c.x, pt.y - c.y);
}

void CVEDrawShape::PositionShape(const CRect& rect)
{
  CRect to(rect);
  to.NormalizeRect();
  const CRect from = GetSnapRect();
  // A shape without width or height, such as a straight line, would divide by zero; it keeps scale
  // 1 on that axis and is only moved.
  const double sx = from.Width() != 0 ? static_cast<double>(to.Width()) / from.Width() : 1.0;
  const double sy = from.Height() != 0 ? static_cast<double>(to.Height()) / from.Height() : 1.0;
  auto map = [&](VEPPoint& p) {
    p.x = to.left + (p.x - from.left) * sx;
    p.y = to.top + (p.y - from.top) * sy;
  };
  for (VEPPoint& p : m_pts.DoubleSpan())
    map(p);
  map(m_dptAnchor);
  m_ptAnchor = CPoint(CVEDrawHelper::RoundValue(m_dptAnchor.x), CVEDrawHelper::RoundValue(m_dptAnchor.y));
  DoGenPoints();
  UpdateComp();
}

// Scales about (cx, cy), which stays fixed: with cx 10 and sx 2, x = 15 becomes 10 + 5 * 2 = 20. A
// negative factor mirrors the points; UpdateComp then recomputes the rectangle.
void CVEDrawShape::ScaleShape(double sx, double sy, double cx, double cy)
{
  auto map = [&](VEPPoint& p) {
    p.x = cx + (p.x - cx) * sx;
    p.y = cy + (p.y - cy) * sy;
  };
  for (VEPPoint& p : m_pts.DoubleSpan())
    map(p);
  map(m_dptAnchor);
  m_ptAnchor = CPoint(CVEDrawHelper::RoundValue(m_dptAnchor.x), CVEDrawHelper::RoundValue(m_dptAnchor.y));
  DoGenPoints();
  UpdateComp();
}

// Turns points and anchor about (cx, cy) by tenths of a degree: 900 tenths about the origin take
// (10, 0) to (0, 10). The turn is baked into the points, and m_nRotateAngle merely keeps the sum.
void CVEDrawShape::RotateShape(double dTenths, double cx, double cy)
{
  const double a = dTenths / 10.0 * kPi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  auto map = [&](VEPPoint& p) {
    const double x = p.x - cx, y = p.y - cy;
    p.x = cx + x * c - y * s;
    p.y = cy + x * s + y * c;
  };
  for (VEPPoint& p : m_pts.DoubleSpan())
    map(p);
  map(m_dptAnchor);
  m_ptAnchor = CPoint(CVEDrawHelper::RoundValue(m_dptAnchor.x), CVEDrawHelper::RoundValue(m_dptAnchor.y));
  DoGenPoints();
  // A NaN or infinite angle has no integer value to add, so the stored angle is left alone.
  // Otherwise the sum wraps: 3500 plus 200 gives 100.
  if (std::isfinite(dTenths))
    m_nRotateAngle = NormalizeTenths(m_nRotateAngle + static_cast<long long>(CVEDrawHelper::RoundValue(dTenths)));
  UpdateComp();
}

void CVEDrawShape::RotateFromCenter(double dTenths)
{
  const CRect r = GetSnapRect();
  // The centre is computed in doubles, because a rectangle from 0 to 5 has its centre at 2.5, and
  // a whole-number centre would shift the shape with each turn.
  RotateShape(dTenths, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// Without points the stored rectangle is the only record of the position, so it is returned
// unchanged.
CRect CVEDrawShape::CalcPointsRect() const
{
  if (m_pts.empty())
    return m_rcSnap;
  return CVEDrawHelper::GetPointsRect(m_pts.IntSpan());
}

CRect CVEDrawShape::GetBoundRect() const
{
  CRect r = GetSnapRect();
  CalcExtendBoundRect(r);
  return r;
}

// Grows the rectangle by what is painted outside the points: half the line width plus one unit of
// margin, and the shadow. Line width 3 adds 3 / 2 + 1 = 2 on each side; no line still adds 1.
void CVEDrawShape::CalcExtendBoundRect(CRect& rect) const
{
  const int w = HasLine() ? std::max(GetLineWidth(), 1) : 0;
  rect.InflateRect(w / 2 + 1, w / 2 + 1);
  if (BoolProp(*this, P_ID_SHADOW, FALSE)) {
    // Only right and bottom grow, since FillShadowPoly shifts the shadow by this same positive
    // offset. The two must be changed together.
    rect.right += kVEShadowOffset;
    rect.bottom += kVEShadowOffset;
  }
}

void CVEDrawShape::UpdatePosition() { m_rcSnap = CalcPointsRect(); }

// The step the transforms end with; here it only refreshes the position rectangle.
void CVEDrawShape::UpdateComp() { UpdatePosition(); }

// Fills the area from the points and takes the position from it. An empty area has no useful
// bounds, so m_rcSnap then keeps its value.
void CVEDrawShape::GeometryUpdated(CVEArea* pArea)
{
  if (!pArea)
    return;
  pArea->SetPolygon(GetPoints(), GetSpotCount());
  if (!pArea->IsEmpty())
    m_rcSnap = pArea->GetBoundRect();
}

// Builds one closed figure from the integer points. HitTest works on this outline; without points
// the path stays empty and nothing can be hit.
void CVEDrawShape::GetPathSimplePolygon(VEPSimpleCompositePolygon& path) const
{
  path.RemoveAll();
  if (m_pts.empty())
    return;
  const CPoint* pts = m_pts.Ints();
  VEPSimplePolygon figure(16, 16);
  figure.MoveFirstTo(pts[0]);
  for (size_t i = 1; i < m_pts.size(); ++i)
    figure.LineTo(pts[i]);
  figure.Close();
  path.Insert(figure, 0xffff);
}

namespace {

// Projects p on the segment's line and clamps t to the segment, so beyond an end the distance to
// that end counts. For p (5, 3) and a segment from (0, 0) to (10, 0), t is 50 / 100 = 0.5 and the
// distance 3. A segment of zero length uses t = 0, the distance to its single point.
double DistanceToSegment(const CPoint& p, const CPoint& a, const CPoint& b)
{
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// True within 3 units of an edge or inside the outline, whether or not the shape is filled. Edge
// crossings to the right of pt are counted: in a square from 0 to 100, the point (50, 50) crosses
// only the right edge, so it is inside.
BOOL CVEDrawShape::HitTest(const CPoint& pt) const
{
  VEPSimpleCompositePolygon path(16, 16);
  GetPathSimplePolygon(path);
  VEPCreatePolygon flat;
  flat.CreatePolygon(path);
  const CPoint* p = flat.GetPoints();
  int start = 0;
  // Shared by all polygons of the path, so a point in an inner ring is toggled twice and counts as
  // outside.
  bool inside = false;
  for (int n : flat.GetPolyCounts()) {
    for (int i = 0; i < n; ++i) {
      const CPoint& a = p[start + i];
      // The modulo joins the last point to the first, closing the ring.
      const CPoint& b = p[start + (i + 1) % n];
      if (DistanceToSegment(pt, a, b) <= 3.0)
        return TRUE;
      // One end must lie strictly below pt and the other not, so a shared corner is counted once.
      // Horizontal edges drop out as well, and the division by b.y - a.y cannot be by zero.
      if ((a.y > pt.y) != (b.y > pt.y) &&
          pt.x < a.x + static_cast<double>(b.x - a.x) * (pt.y - a.y) / static_cast<double>(b.y - a.y))
        inside = !inside;
    }
    start += n;
  }
  return inside ? TRUE : FALSE;
}

// Stores a copy, so the caller's matrix need not outlive the call; null removes the matrix.
void CVEDrawShape::SetMatrixData(const CVEMatrix* pMatrix)
{
  m_pMatrix = pMatrix ? std::make_unique<CVEMatrix>(*pMatrix) : nullptr;
}

void CVEDrawShape::SetAnchorPoint(const VEPPoint& pt)
{
  m_dptAnchor = pt;
  m_ptAnchor = pt.ToPoint();
}

void CVEDrawShape::SetTrackAnchorPoint(const VEPPoint& pt)
{
  m_dptTrackAnchor = pt;
  m_ptTrackAnchor = pt.ToPoint();
}

BOOL CVEDrawShape::OffsetAnchorPoint(CPoint offset)
{
  SetAnchorPoint(VEPPoint(m_dptAnchor.x + offset.x, m_dptAnchor.y + offset.y));
  return TRUE;
}

// Measures from the real anchor, not from the track anchor, so the offset is the whole distance
// since the drag began. Calling it with 5 and then 8 leaves the track anchor 8 away, not 13.
BOOL CVEDrawShape::TrackOffsetAnchorPoint(CPoint offset)
{
  SetTrackAnchorPoint(VEPPoint(m_dptAnchor.x + offset.x, m_dptAnchor.y + offset.y));
  return TRUE;
}

void CVEDrawShape::GetPlusSpotLocation(CVEPHandleList& /*list*/) {}

// Without a current proxy no handles are added.
void CVEDrawShape::GetNormalSpotLocation(CVEPHandleList& list)
{
  if (CVEPVisualProxy* p = CVEPVisualProxy::GetInstance())
    p->DoAddNormalHandles(list, GetSnapRect(), GetShapeType());
}

// Puts the handle 20 units above the middle of the top edge: a rectangle from (0, 50) to (100,
// 150) gets it at (50, 30).
BOOL CVEDrawShape::GetRotateSpotLocation(CVEPHandleList& list)
{
  const CRect r = GetSnapRect();
  list.AddHandle(15, CPoint((r.left + r.right) / 2, r.top - 20));
  return TRUE;
}

// ---------------------------------------------------------------- input, events, timers

BOOL CVEDrawShape::OnLButtonDown(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnLButtonUp(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnLButtonDblClk(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnRButtonDown(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnRButtonUp(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnRButtonDblClk(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnMouseMove(UINT, CPoint) { return FALSE; }
BOOL CVEDrawShape::OnChar(UINT, UINT, UINT) { return FALSE; }
BOOL CVEDrawShape::OnKeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CVEDrawShape::OnKeyUp(UINT, UINT, UINT) { return FALSE; }

BOOL CVEDrawShape::OnAction() { return DoClickEvent(); }

// The parent window raises the event; a shape without one answers FALSE and nothing happens.
BOOL CVEDrawShape::DoClickEvent()
{
  if (!m_pParentWnd)
    return FALSE;
  const int nValue = -1;
  m_pParentWnd->DoButtonClickEvent(this, nValue);
  return TRUE;
}

// A shape outside a window gets 0, with no timer registered.
int CVEDrawShape::RegisterTimerEvent(CVEDrawShape* pShape, UINT nElapse)
{
  return m_pParentWnd ? m_pParentWnd->RegisterTimerEvent(pShape, nElapse) : 0;
}

void CVEDrawShape::UnregisterTimerEvent(int nTimerID)
{
  if (m_pParentWnd)
    m_pParentWnd->UnregisterTimerEvent(nTimerID);
}

void CVEDrawShape::OnTimer(UINT /*nTimerID*/) {}

BOOL CVEDrawShape::DoAnimate() { return FALSE; }

// Asks the parent window to invalidate the shape and does not paint by itself.
void CVEDrawShape::UpdateControl()
{
  if (m_pParentWnd)
    m_pParentWnd->InvalidateShape(this);
}

// ---------------------------------------------------------------- drawing

namespace {

/// The current proxy with the DC attached for one shape's drawing; the DC attached before
/// (a composite drawing its children) is attached again afterwards.
class ProxyScope
{
public:
  explicit ProxyScope(CDC* pDC) : m_p(CVEPVisualProxy::GetInstance())
  {
    if (m_p) {
      m_pPrev = m_p->GetAttachedDC();
      m_p->AttachDC(pDC);
    }
  }
  // Runs on every way out of OnDraw. The current DC is released before the previous one is
  // attached again, so a nested draw leaves the proxy as it found it.
  ~ProxyScope()
  {
    if (!m_p)
      return;
    m_p->ReleaseC();
    if (m_pPrev)
      m_p->AttachDC(m_pPrev);
  }
  // A copy would release the proxy's DC a second time, so copying is forbidden.
  ProxyScope(const ProxyScope&) = delete;
  ProxyScope& operator=(const ProxyScope&) = delete;
  explicit operator bool() const { return m_p != nullptr; }

private:
  CVEPVisualProxy* m_p;
  CDC* m_pPrev = nullptr;
};

// DoDrawPolyLine gets its closing edge from the repeated first point: three points become four. An
// empty list stays empty.
std::vector<CPoint> Ring(std::span<const CPoint> pts)
{
  std::vector<CPoint> ring(pts.begin(), pts.end());
  if (!pts.empty())
    ring.push_back(pts.front());
  return ring;
}

}  // namespace

// Builds the pen on first use and returns null when the shape has no line. The cache owns the pen,
// so callers must not delete it or keep it across a property change.
CPen* CVEDrawShape::GetTrackPenObject()
{
  CachedGdi& gdi = Gdi();
  if (!gdi.bPenBuilt) {
    gdi.pen.reset();
    if (HasLine())
      gdi.pen = std::make_unique<CPen>(GetPenStyle(), std::max(GetLineWidth(), 0), GetLineColor());
    gdi.bPenBuilt = true;
  }
  return gdi.pen.get();
}

// Builds a solid brush in the background colour, or returns null for no fill. Pattern colour and
// brush type are not part of it; they go to the proxy separately in FillPoly.
CBrush* CVEDrawShape::GetBrushObject()
{
  CachedGdi& gdi = Gdi();
  if (!gdi.bBrushBuilt) {
    gdi.brush.reset();
    if (HasFill())
      gdi.brush = std::make_unique<CBrush>(GetBkColor());
    gdi.bBrushBuilt = true;
  }
  return gdi.brush.get();
}

// Selects pen and brush for the body and remembers the old ones. A call while a DC is already
// prepared does nothing, so the saved objects are not overwritten; pair it with ClearDC on the
// same DC.
void CVEDrawShape::PrepareDC(CDC* pDC)
{
  CachedGdi& gdi = Gdi();
  if (!pDC || gdi.pPreparedDC)
    return;
  CPen* pPen = GetTrackPenObject();
  CBrush* pBrush = GetBrushObject();
  // Without a line or fill the null stock object is selected, since otherwise whatever pen or
  // brush was in the DC would be used for drawing.
  gdi.pOldPen = pPen ? pDC->SelectObject(pPen) : pDC->SelectStockObject(NULL_PEN);
  gdi.pOldBrush = pBrush ? pDC->SelectObject(pBrush) : pDC->SelectStockObject(NULL_BRUSH);
  gdi.pPreparedDC = pDC;
}

// Acts only on the DC that PrepareDC accepted, so a stray call with another DC cannot put back the
// wrong objects.
void CVEDrawShape::ClearDC(CDC* pDC)
{
  if (!pDC || !m_gdi || m_gdi->pPreparedDC != pDC)
    return;
  if (m_gdi->pOldPen)
    pDC->SelectObject(m_gdi->pOldPen);
  if (m_gdi->pOldBrush)
    pDC->SelectObject(m_gdi->pOldBrush);
  m_gdi->pOldPen = m_gdi->pOldBrush = nullptr;
  m_gdi->pPreparedDC = nullptr;
  // Must come after the old objects are selected back: only now is no retired pen or brush still
  // in use by the DC.
  m_gdi->retired.clear();
}

void CVEDrawShape::PrepareShadowDC(CDC* pDC)
{
  CachedGdi& gdi = Gdi();
  if (!pDC || gdi.pShadowDC)
    return;
  // The shadow colour is a constant, so this brush is built once and property changes never drop
  // it.
  if (!gdi.shadowBrush)
    gdi.shadowBrush = std::make_unique<CBrush>(kVEDefaultShadowColor);
  gdi.pShadowOldPen = pDC->SelectStockObject(NULL_PEN);
  gdi.pShadowOldBrush = pDC->SelectObject(gdi.shadowBrush.get());
  gdi.pShadowDC = pDC;
}

void CVEDrawShape::ClearShadowDC(CDC* pDC)
{
  if (!pDC || !m_gdi || m_gdi->pShadowDC != pDC)
    return;
  if (m_gdi->pShadowOldPen)
    pDC->SelectObject(m_gdi->pShadowOldPen);
  if (m_gdi->pShadowOldBrush)
    pDC->SelectObject(m_gdi->pShadowOldBrush);
  m_gdi->pShadowOldPen = m_gdi->pShadowOldBrush = nullptr;
  m_gdi->pShadowDC = nullptr;
}

// Draws nothing without a DC, for an invisible shape or without a proxy. A pending value then
// stays pending until a draw gets through.
void CVEDrawShape::OnDraw(CDC* pDC)
{
  if (!pDC || !IsVisible())
    return;
  ProxyScope proxy(pDC);
  if (!proxy)
    return;
  // Taken over before any drawing, so that shadow and body show the same value.
  if (IsValueChangePending())
    DoCurrentValueChange();
  // Needs both the shape's own property and the global switch. The shadow goes first so that the
  // body covers it.
  if (BoolProp(*this, P_ID_SHADOW, FALSE) && gfxData.m_bShadow) {
    PrepareShadowDC(pDC);
    OnDrawShadow(pDC);
    ClearShadowDC(pDC);
  }
  PrepareDC(pDC);
  if (BoolProp(*this, P_ID_FLAT, TRUE))
    OnDrawFlat(pDC);
  else
    OnDraw3d(pDC);
  ClearDC(pDC);
}

// Two points are drawn as a line, three or more as a polygon, and fewer as nothing. It relies on
// the pen and brush that PrepareDC has selected.
void CVEDrawShape::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  const int n = GetSpotCount();
  if (!pDC || !p || n < 2)
    return;
  if (n == 2) {
    p->DoDrawLine(pDC, m_pts.Ints()[0], m_pts.Ints()[1]);
    return;
  }
  // The proxy fills and outlines with the pen PrepareDC selected (the null pen for no line).
  FillPoly(pDC, GetPoints(), n, GetBkColor(), GetPatternColor(), HasFill() ? GetBrushType() : VEFILL_NONE);
}

void CVEDrawShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}

// A point or a line encloses no area, so it casts no shadow here.
void CVEDrawShape::OnDrawShadow(CDC* pDC)
{
  if (!pDC || GetSpotCount() < 3)
    return;
  FillShadowPoly(pDC, GetPoints(), GetSpotCount());
}

// Outlines the copy made by TrackUpdatePoints, or the current points if there is none. No pen is
// selected here: the one in the DC is used, so the caller chooses the look.
void CVEDrawShape::OnDrawTrackCustom(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  const std::vector<CPoint>& track = GetTrackPoints();
  const std::span<const CPoint> pts = track.empty() ? m_pts.IntSpan() : std::span<const CPoint>(track);
  if (!pDC || !p || pts.size() < 2)
    return;
  const std::vector<CPoint> ring = Ring(pts);
  p->DoDrawPolyLine(pDC, ring.data(), static_cast<int>(ring.size()));
}

void CVEDrawShape::DoDrawVisioOrderLine(CDC* pDC)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p || GetSpotCount() < 2)
    return;
  DoGenPoints();
  std::vector<CPoint> ring = Ring(m_pts.IntSpan());
  // Converts to device units while the DC still has its own mapping; after the switch to MM_TEXT
  // below, the conversion would give other numbers.
  pDC->LPtoDP(ring.data(), static_cast<int>(ring.size()));
  const int saved = pDC->SaveDC();
  // With MM_TEXT and both origins at zero a unit is a pixel, so the converted points fit and the
  // pen width does not change with the zoom.
  pDC->SetMapMode(MM_TEXT);
  pDC->SetWindowOrg(0, 0);
  pDC->SetViewportOrg(0, 0);
  CGdiObject* pOld = pDC->SelectObject(gfxData.GetOrderLinePen(m_bOrderLine));
  p->DoDrawPolyLine(pDC, ring.data(), static_cast<int>(ring.size()));
  // The shared pen is taken out of the DC first, then RestoreDC brings back the mapping and
  // origins.
  pDC->SelectObject(pOld);
  pDC->RestoreDC(saved);
}

// Fills with the given colours and also passes the shape's cached brush, which is null when the
// shape has no fill.
void CVEDrawShape::FillPoly(CDC* pDC, const CPoint* pPoints, int nCount, COLORREF crFill, COLORREF crPattern,
                            int nBrushType)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p || !pPoints || nCount < 2)
    return;
  p->FillPoly(pDC, pPoints, nCount, crFill, crPattern, nBrushType, GetBrushObject());
}

// Draws the polygon shifted by the shadow offset in the fixed shadow colour. The shift is made on
// a copy, so the shape's own points do not move.
void CVEDrawShape::FillShadowPoly(CDC* pDC, const CPoint* pPoints, int nCount)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p || !pPoints || nCount < 3)
    return;
  std::vector<CPoint> pts(pPoints, pPoints + nCount);
  for (CPoint& pt : pts)
    pt.Offset(kVEShadowOffset, kVEShadowOffset);
  // The shadow has no outline of its own.
  CGdiObject* pOld = pDC->SelectStockObject(NULL_PEN);
  p->FillPoly(pDC, pts.data(), nCount, kVEDefaultShadowColor, kVEDefaultShadowColor, VEFILL_SOLID, nullptr);
  pDC->SelectObject(pOld);
}

// The ellipse counterpart of FillPoly, with the same cached brush; the rectangle bounds the
// ellipse.
void CVEDrawShape::FillEllipse(CDC* pDC, const CRect& rect, COLORREF crFill, COLORREF crPattern, int nBrushType)
{
  CVEPVisualProxy* p = CVEPVisualProxy::GetInstance();
  if (!pDC || !p)
    return;
  p->FillEllipse(pDC, rect, crFill, crPattern, nBrushType, GetBrushObject());
}
