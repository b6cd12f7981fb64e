#pragma once
// OwnShape.h: what every own shape class of the programs shares: Copy, the single-shape file
// operations, and for the animated ones their own run-mode timer, the auto-start property and
// the animation entry points. Headless: vediagram/ and platform/ only.

#include "vediagram/VEDrawShape.h"
#include "vediagram/VEPropIds.h"
#include "vediagram/VEValue.h"

#include "platform/Geometry.h"
#include "platform/Types.h"

class CFile;
class CVEPCanvasCore;

/// How an animated shape's own timer follows the drawing (UpdateTimerEvent).
enum class VETimerRule
{
  /// Registered at a run-mode draw, dropped at a design-mode draw.
  plain,
  /// As plain, and only while the drawn rectangle passes the size test (IsAnimateRectValid);
  /// a run-mode draw that fails it drops a running timer.
  sizeTested,
};

/// The base of every own shape class: TBase is the library class it extends, TDerived the
/// class itself (its copy constructor makes Copy).
///
/// Single-shape files are the library's (CVEDrawShape::SaveDocument and OpenDocument): the
/// shape's class name and Serialize in our archive, written to a temporary file that replaces
/// the target only when all of it was written, and read back only into a shape of the same
/// class, a bad file leaving the shape as it was. Every own class goes through here so that
/// they all keep one file form.
template <class TDerived, class TBase>
class COwnShape : public TBase
{
public:
  /// A new shape made by TDerived's copy constructor (one reference for the caller).
  CVEDrawShape* Copy() const override { return new TDerived(static_cast<const TDerived&>(*this)); }

  /// Writes this one shape to the file. FALSE, with no message and an existing file left
  /// as it was, when the file cannot be written (a missing folder, a full disk).
  BOOL SaveDocument(const char* lpszPathName) override { return TBase::SaveDocument(lpszPathName); }
  /// Reads this shape from such a file. An empty file reads nothing and gives TRUE; a missing
  /// file, another class's file or a damaged one gives FALSE and leaves the shape unchanged.
  /// Loading neither starts nor stops a timer.
  BOOL OpenDocument(const char* lpszPathName) override { return TBase::OpenDocument(lpszPathName); }
  /// Abort (bAbort) or Close the file, then delete it.
  void ReleaseFile(CFile* pFile, BOOL bAbort) override { TBase::ReleaseFile(pFile, bAbort); }

protected:
  COwnShape() = default;
  COwnShape(const COwnShape&) = default;
  COwnShape& operator=(const COwnShape&) = default;
};

/// The size test of the size-tested rule: the drawn rectangle shrunk by 1 on every side is at
/// least 20 wide and 20 high (so 22 x 22 passes, 21 x 22 does not).
inline BOOL VEIsAnimateRect(CRect rcDraw)
{
  rcDraw.DeflateRect(1, 1, 1, 1);
  return rcDraw.Height() >= 20 && rcDraw.Width() >= 20;
}

/// An own shape with a run-mode timer of its own.
///
/// Timer states: none (id -1) and registered (id above 0). A flat or 3-D draw runs the
/// auto-start gate (RunAutoStartGate): when P_ID_GAUGE_AUTO_START is TRUE, or missing, the
/// timer follows the model's mode by the class's rule (UpdateTimerEvent); when it is FALSE the
/// timer is left as it is. Detaching the shape from its canvas and the destructor drop the
/// timer; a copy starts with none; loading changes nothing about it.
///
/// Each expiry of the own timer is one animation step followed by a repaint request; the
/// run-mode window's poll (DoAnimate) takes the same step whatever the auto-start flag, so a
/// shape with it TRUE is stepped by both.
///
/// A class supplies GetTimerElapse, DoAnimateStep and, when size-tested, GetTimerRule, and
/// calls RunAutoStartGate from its OnDrawFlat and OnDraw3d, before or after the base drawing
/// as it needs.
template <class TDerived, class TBase>
class COwnAnimatedShape : public COwnShape<TDerived, TBase>
{
public:
  ~COwnAnimatedShape() override
  {
    if (m_nTimerID != -1) {
      this->UnregisterTimerEvent(m_nTimerID);
      m_nTimerID = -1;
    }
  }

  /// -1 while the shape holds no timer, else the id its canvas gave.
  int GetTimerID() const { return m_nTimerID; }

  /// Period of the own timer in milliseconds.
  virtual UINT GetTimerElapse() const = 0;
  /// The class's timer rule; plain unless it says otherwise.
  virtual VETimerRule GetTimerRule() const { return VETimerRule::plain; }
  /// One animation step (no repaint request of its own needed).
  virtual void DoAnimateStep() = 0;

  /// Applies the timer rule once. Nothing happens for a shape in no data model. In design
  /// mode a held timer is dropped and one repaint asked for. In run mode a timer is
  /// registered when none is (an id of 0 or below counts as none), and kept while one runs;
  /// under the size-tested rule only while IsAnimateRectValid passes, and a running one is
  /// dropped (without a repaint) when it fails.
  void UpdateTimerEvent()
  {
    CVEShapeOwner* pOwner = this->GetModelOwner();
    if (!pOwner)
      return;
    if (pOwner->IsDesignMode()) {
      if (m_nTimerID != -1) {
        this->UnregisterTimerEvent(m_nTimerID);
        m_nTimerID = -1;
        this->UpdateControl();
      }
      return;
    }
    const BOOL bSizeTested = GetTimerRule() == VETimerRule::sizeTested;
    if (m_nTimerID > 0) {
      if (bSizeTested && !IsAnimateRectValid()) {
        this->UnregisterTimerEvent(m_nTimerID);
        m_nTimerID = -1;
      }
      return;
    }
    if (!bSizeTested || IsAnimateRectValid())
      m_nTimerID = this->RegisterTimerEvent(this, GetTimerElapse());
  }

  /// The size test on the drawn rectangle (VEIsAnimateRect).
  BOOL IsAnimateRectValid() const { return VEIsAnimateRect(this->GetDrawRect()); }

  /// Leaving the canvas (null after one) drops the timer; moving to another canvas keeps the
  /// id. The ports of the shape follow it to the new canvas as the base gives them.
  void SetParentWnd(CVEPCanvasCore* pCanvas) override
  {
    if (!pCanvas && this->GetParentWnd() && m_nTimerID != -1) {
      this->UnregisterTimerEvent(m_nTimerID);
      m_nTimerID = -1;
    }
    TBase::SetParentWnd(pCanvas);
  }

  /// The own timer: one step and a repaint request. Other ids are the base shape's.
  void OnTimer(UINT nTimerID) override
  {
    if (m_nTimerID != -1 && nTimerID == static_cast<UINT>(m_nTimerID)) {
      DoAnimateStep();
      this->UpdateControl();
      return;
    }
    CVEDrawShape::OnTimer(nTimerID);
  }

  /// The run-mode window's poll: one step; TRUE asks it to repaint the shape. Neither the
  /// auto-start flag nor the mode is looked at.
  BOOL DoAnimate() override
  {
    DoAnimateStep();
    return TRUE;
  }

  /// The base's custom properties, then P_ID_GAUGE_AUTO_START (BOOL, FALSE, no name).
  void DoAddCustProp() override
  {
    TBase::DoAddCustProp();
    this->AddCustProp(P_ID_GAUGE_AUTO_START, VE_VALUE::Bool(FALSE), CString());
  }

protected:
  COwnAnimatedShape() = default;
  /// A copy holds no timer of its own.
  COwnAnimatedShape(const COwnAnimatedShape& src) : COwnShape<TDerived, TBase>(src) {}
  /// The base data only: the timer stays this shape's.
  COwnAnimatedShape& operator=(const COwnAnimatedShape& src)
  {
    TBase::operator=(src);
    return *this;
  }

  /// The gate of the flat and 3-D draws: reads P_ID_GAUGE_AUTO_START into a flag preset to
  /// TRUE and applies the timer rule when the flag holds TRUE.
  void RunAutoStartGate()
  {
    BOOL bAutoStart = TRUE;
    this->GetPropBoolValue(P_ID_GAUGE_AUTO_START, bAutoStart);
    if (bAutoStart)
      UpdateTimerEvent();
  }

  int m_nTimerID = -1;
};
