#pragma once
// ModelTestUtil.h: sample models, a shape that holds another one, a counting observer and
// document bytes, shared by the model tests and the document fuzz target.

#include "vediagram/VECanvasCore.h"
#include "vediagram/VEDataModel.h"
#include "vediagram/VEShapes.h"

#include <string>
#include <vector>

class CVEToolBoxPage;

namespace modeltest {

/// A rectangle that holds a counted reference to another shape and stores it as an
/// archive object, so that the same shape is written once and referred to again. A stored
/// buddy that leads back to the shape itself is refused (badFormat).
class CBuddyShape : public CVERectShape
{
  DECLARE_SERIAL(CBuddyShape)

public:
  CBuddyShape() = default;
  ~CBuddyShape() override;
  CVEDrawShape* GetBuddy() const { return m_pBuddy; }
  void SetBuddy(CVEDrawShape* pShape);
  void Serialize(CArchive& ar) override;

private:
  CVEDrawShape* m_pBuddy = nullptr;
};

/// A canvas that records every notification.
class CCountingCanvas : public CVEPCanvasCore
{
public:
  struct Note
  {
    CObject* pSender;
    long lHint;
    CObject* pObject;
  };
  std::vector<Note> notes;
  /// Called during UpdateObserver when set (detaching itself, for instance).
  void (*pfnDuring)(CCountingCanvas*) = nullptr;
  CVEDataModel* pModel = nullptr;

  BOOL UpdateObserver(CObject* pSender, long lHint, CObject* pObject) override;
};

/// A new shape in the rectangle with a name, one reference for the caller.
CVEDrawShape* NewRect(const CRect& r, const char* name);
CVEDrawShape* NewEllipse(const CRect& r, const char* name);
/// Inserts the shape and drops the caller's reference.
CVEDrawShape* Put(CVEDataModel& model, CVEDrawShape* pShape);

/// Rectangles and ellipses with properties of every type, custom entries, keys, texts
/// and a turned shape, and a page with every page property changed.
void FillSample(CVEDataModel& model);
/// The sample plus a buddy shape that refers to the shape below it and one that holds a
/// shape stored first inside it and again at the top level.
void FillSampleWithShared(CVEDataModel& model);

/// The sample plus a shape of every other library class: a plain shape, a polygon, a line
/// with arrow heads, a shape with ports, a free port, links between ports (one to the free
/// port), a static text, an image, a composite with a link among its children, a nested
/// composite and a port of its own, and a group. The fuzz target's seed document.
void FillEveryClass(CVEDataModel& model);

/// Icon pixels that differ with the seed, opaque.
std::vector<DWORD> Icon(DWORD seed);
/// A toolbox page's caption and four items: a plain type, one with an icon, and two that
/// carry one composite shape (stored once, referred to again).
void FillPage(CVEToolBoxPage& page);

/// The .jmg bytes of a model.
std::string SaveDoc(CVEDataModel& model, int nRuler = 1);
/// Loads .jmg bytes; throws what the model throws.
void LoadDoc(CVEDataModel& model, const std::string& bytes, int& nRuler);
/// The model's own record (Serialize), for comparing states.
std::string ModelBytes(const CVEDataModel& model);

} // namespace modeltest
