// RangeControls.cpp: spin buttons with their buddy numbers, trackbars and progress bars.

#include "wexgui/ControlSupport.h"

#include "wexgui/ControlRules.h"

#include <wx/gauge.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace wexctl;

// ---- CSpinButtonCtrl --------------------------------------------------------------------------------

namespace {

// The toolkit's spin button only gives the arrows; position, range and buddy are ours.
class WexSpin : public wxSpinButton
{
public:
  // The native control is not told about the real range; it reports arrow clicks, and Arrow does
  // the counting on the members below.
  WexSpin(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style, wxWindow* buddy)
    : wxSpinButton(parent, id, pos, size, (style & UDS_HORZ) ? wxSP_HORIZONTAL : wxSP_VERTICAL),
      m_style(style), m_buddy(buddy)
  {
    // Resting at 0 between -1 and 1 leaves room both ways, so the toolkit reports either arrow.
    // The veto in each handler keeps the native value at 0; without it the value would stick at an
    // end and that arrow would go dead.
    SetRange(-1, 1);
    SetValue(0);
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) {
      e.Veto();
      Arrow(+1);
    });
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) {
      e.Veto();
      Arrow(-1);
    });
    if (m_buddy)
      m_buddy->Bind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
  }
  // Unbinds from a buddy that outlives this control, which would otherwise call into a destroyed
  // object.
  ~WexSpin() override { SetBuddy(nullptr); }

  // Destroy events travel up from child windows, so one for a child of the buddy can arrive here
  // too; the comparison drops the pointer just for the buddy itself.
  void OnBuddyGone(wxWindowDestroyEvent& e)
  {
    e.Skip();
    if (e.GetWindow() == m_buddy)
      m_buddy = nullptr;
  }
  void SetBuddy(wxWindow* buddy)
  {
    if (m_buddy)
      m_buddy->Unbind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
    m_buddy = buddy;
    if (m_buddy)
      m_buddy->Bind(wxEVT_DESTROY, &WexSpin::OnBuddyGone, this);
  }
  wxWindow* Buddy() const { return m_buddy; }
  // A buddy without UDS_SETBUDDYINT is remembered, but its text is neither read nor written.
  bool BuddyInt() const { return (m_style & UDS_SETBUDDYINT) && m_buddy; }

  // Base 16 prints the bit pattern: 255 gives "0xFF" and -1 gives "0xFFFFFFFF".
  CString Format(int n) const
  {
    CString s;
    if (m_base == 16)
      s.Format("0x%X", static_cast<unsigned>(n));
    else
      s.Format("%d", n);
    return s;
  }
  // In base 16 the whole text must be a number: "1F" and "0x1F" both give 31, while "1Fh" and an
  // empty text fail and leave n as it was.
  bool Parse(const CString& text, int& n) const
  {
    if (m_base == 16) {
      char* end = nullptr;
      const long v = std::strtol(text, &end, 16);
      if (!end || end == text.GetString() || *end)
        return false;
      n = static_cast<int>(v);
      return true;
    }
    return wexctl::ParseBuddyInt(text, n) != FALSE;
  }
  void WriteBuddy() const
  {
    if (BuddyInt())
      SetQuietText(m_buddy, Format(m_pos));
  }
  // The buddy's number, clamped; false when it holds none.
  bool ReadBuddy()
  {
    // With no number to read, the stored position counts as the truth, so this is a success.
    if (!BuddyInt())
      return true;
    int v = 0;
    if (!Parse(TextOf(m_buddy), v))
      return false;
    // Clamps the stored position but not the text: with a range of 0 to 10, a typed 50 is taken as
    // 10 while the buddy still shows 50.
    m_pos = wexctl::ClampToRange(v, m_lower, m_upper);
    return true;
  }
  // Returns the position stored before. A number typed into the buddy since it was last read is
  // not looked at and is overwritten by WriteBuddy.
  int SetPosition(int n)
  {
    const int old = m_pos;
    m_pos = wexctl::ClampToRange(n, m_lower, m_upper);
    WriteBuddy();
    return old;
  }

  // One arrow step: take over what was typed, let the parent alter or refuse the step, move, then
  // tell the buddy's and the spin's listeners. The position is stored before the last two
  // notifications, so their handlers can query it.
  void Arrow(int direction)
  {
    if (!IsEnabled() || m_lower == m_upper)
      return;
    // The result is ignored on purpose: when the text is no number, the step starts from the last
    // good position.
    ReadBuddy();
    // "Up" means towards m_upper. In the default range of 100 down to 0, the up arrow gives step
    // -1 and moves 5 to 4; after SetRange32(0, 100) it moves 5 to 6.
    const int step = (m_upper >= m_lower ? 1 : -1) * direction;
    CWexControl* self = ControlOf(this);
    NMUPDOWN nm{};
    nm.iPos = m_pos;
    nm.iDelta = step;
    // The handler gets the whole NMUPDOWN through its header and may change iDelta, which is why
    // the sum below uses nm.iDelta and not step. A nonzero answer cancels the move.
    if (self && self->NotifyParent(UDN_DELTAPOS, &nm.hdr) != 0)
      return;
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    // Summed in 64 bits, since position plus a delta chosen by the parent can exceed an int.
    // Wrapping lands on the opposite end and drops the excess: in 0 to 100, 98 with a delta of 5
    // gives 103 and so 0, not 2.
    long long next = static_cast<long long>(m_pos) + nm.iDelta;
    if (next > hi)
      next = (m_style & UDS_WRAP) ? lo : hi;
    else if (next < lo)
      next = (m_style & UDS_WRAP) ? hi : lo;
    // At an end without UDS_WRAP nothing moves, so neither EN_CHANGE nor a scroll message is sent.
    if (next == m_pos)
      return;
    m_pos = static_cast<int>(next);
    if (BuddyInt()) {
      WriteBuddy();
      // WriteBuddy sets the text quietly, so the change notification has to be sent by hand. It
      // comes before the scroll messages.
      NotifyCommand(m_buddy, EN_CHANGE);
    }
    if (self) {
      if (CWnd* parent = self->GetParent()) {
        const UINT msg = (m_style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // The position shares one WPARAM with the scroll code and keeps 16 bits: 70000 arrives as
        // 4464. Handlers of larger ranges should ask GetPos32.
        parent->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, m_pos), reinterpret_cast<LPARAM>(self->m_hWnd));
        parent->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, m_pos), reinterpret_cast<LPARAM>(self->m_hWnd));
      }
    }
  }

  DWORD m_style;
  // The lower bound may be the larger number; code that compares positions must sort the two
  // first, as Arrow does.
  int m_lower = 100;  // Windows' default range runs from 100 down to 0
  int m_upper = 0;
  int m_pos = 0;
  // Either 10 or 16; SetBase turns other values away.
  int m_base = 10;

private:
  // Not owned. OnBuddyGone clears it when the buddy window is destroyed.
  wxWindow* m_buddy;
};

// Null before the window exists or when it is of another kind, so callers check the result.
WexSpin* SpinOf(const CWnd* p)
{
  return dynamic_cast<WexSpin*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWexControl)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CSpinButtonCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  wxWindow* buddy = nullptr;
  // The buddy is the parent's newest child, so it must be created just before the spin button. The
  // lookup has to precede the construction below, which adds the spin itself to that list.
  if ((cs.style & UDS_AUTOBUDDY) && !pParent->GetChildren().empty())
    buddy = pParent->GetChildren().GetLast()->GetData();
  auto* s = new WexSpin(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style), buddy);
  return s;
}

// Pulls the stored position into the new range and rewrites the buddy: position 0 with a new range
// of 1 to 10 becomes 1. A lower bound above the upper one is allowed.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
  if (WexSpin* s = SpinOf(this)) {
    s->m_lower = nLower;
    s->m_upper = nUpper;
    s->SetPosition(s->m_pos);
  }
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
  WexSpin* s = SpinOf(this);
  nLower = s ? s->m_lower : 0;
  nUpper = s ? s->m_upper : 0;
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
  WexSpin* s = SpinOf(this);
  return s ? s->SetPosition(nPos) : 0;
}

// Although const, this stores the number read from the buddy as the new position. If the text is
// no number, the last good position is returned and the error flag set.
int CSpinButtonCtrl::GetPos32(BOOL* pbError) const
{
  WexSpin* s = SpinOf(this);
  if (!s) {
    if (pbError)
      *pbError = TRUE;
    return 0;
  }
  const bool ok = s->ReadBuddy();
  if (pbError)
    *pbError = ok ? FALSE : TRUE;
  return s->m_pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
  WexSpin* s = SpinOf(this);
  if (!s)
    return nullptr;
  CWnd* old = s->Buddy() ? CWnd::FromWxWindow(s->Buddy()) : nullptr;
  s->SetBuddy(pWndBuddy ? pWndBuddy->GetWxWindow() : nullptr);
  // A new number buddy shows the current position at once; after detaching with null this does
  // nothing.
  s->WriteBuddy();
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
  WexSpin* s = SpinOf(this);
  return (s && s->Buddy()) ? CWnd::FromWxWindow(s->Buddy()) : nullptr;
}

// Returns the former base, or 0 when the base is refused. The buddy is rewritten in the new
// notation: "255" becomes "0xFF".
int CSpinButtonCtrl::SetBase(int nBase)
{
  WexSpin* s = SpinOf(this);
  if (!s || (nBase != 10 && nBase != 16))
    return 0;
  const int old = s->m_base;
  s->m_base = nBase;
  s->WriteBuddy();
  return old;
}

int CSpinButtonCtrl::GetBase() const
{
  WexSpin* s = SpinOf(this);
  return s ? s->m_base : 10;
}

// Just the sign of nDirection counts. The step takes the same path as a user's click,
// notifications included.
void CSpinButtonCtrl::ClickArrow(int nDirection)
{
  if (WexSpin* s = SpinOf(this); s && nDirection)
    s->Arrow(nDirection > 0 ? 1 : -1);
}

// ---- CSliderCtrl ----------------------------------------------------------------------------------

namespace {

class WexSlider : public wxSlider
{
public:
  WexSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxSlider(parent, id, 0, 0, 100, pos, size,
               ((style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL) | ((style & TBS_AUTOTICKS) ? wxSL_AUTOTICKS : 0)),
      m_vertical((style & TBS_VERT) != 0)
  {
    const std::pair<wxEventTypeTag<wxScrollEvent>, UINT> codes[] = {
      {wxEVT_SCROLL_TOP, TB_TOP},           {wxEVT_SCROLL_BOTTOM, TB_BOTTOM},
      {wxEVT_SCROLL_LINEUP, TB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, TB_LINEDOWN},
      {wxEVT_SCROLL_PAGEUP, TB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, TB_PAGEDOWN},
      {wxEVT_SCROLL_THUMBTRACK, TB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, TB_THUMBPOSITION},
      {wxEVT_SCROLL_CHANGED, TB_ENDTRACK},
    };
    for (const auto& [type, code] : codes) {
      // A structured binding cannot be captured by a lambda before C++20, hence the copy.
      const UINT c = code;
      Bind(type, [this, c](wxScrollEvent&) { Report(c); });
    }
  }
  // Passes a toolkit scroll event on as the parent's WM_HSCROLL or WM_VSCROLL. Changes made under
  // a Quiet guard stay silent, so setting the position from code does not look like user input.
  void Report(UINT code)
  {
    if (IsQuiet(this))
      return;
    CWexControl* self = ControlOf(this);
    CWnd* parent = self ? self->GetParent() : nullptr;
    if (parent)
      parent->SendMessage(m_vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<int>(code), Pos()),
                          reinterpret_cast<LPARAM>(self->m_hWnd));
  }
  // The toolkit needs a non-empty range; ours may be empty.
  void ApplyRange()
  {
    Quiet q(this);
    // An empty range of 5 to 5 becomes 5 to 6 in the toolkit; Pos clamps the extra step away and
    // still answers 5.
    wxSlider::SetRange(m_min, m_max > m_min ? m_max : m_min + 1);
    wxSlider::SetValue(std::clamp(m_pos, m_min, std::max(m_min, m_max)));
  }
  int Pos() const { return std::clamp(GetValue(), m_min, std::max(m_min, m_max)); }
  // m_pos is the last position set from code and goes stale when the user drags; Pos, which asks
  // the toolkit, gives the current one.
  int m_min = 0, m_max = 100, m_pos = 0;
  int m_page = 20, m_line = 1;
  bool m_vertical;
};

WexSlider* SliderOf(const CWnd* p)
{
  return dynamic_cast<WexSlider*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWexControl)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CSliderCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexSlider(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
  (void)bRedraw;
  if (WexSlider* s = SliderOf(this)) {
    // Must run before the bounds change, because Pos clamps to them and a drag has not updated
    // m_pos. Dragged to 80 in 0 to 100, a new range of 0 to 50 then gives 50.
    s->m_pos = s->Pos();
    s->m_min = nMin;
    s->m_max = nMax;
    s->ApplyRange();
  }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}

// Changing both ends in two calls may pass through a reversed range, which is treated as empty at
// its minimum: from 0 to 100, setting the minimum to 200 puts the position at 200 until the
// maximum follows.
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
  SetRange(nMin, GetRangeMax(), bRedraw);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
  SetRange(GetRangeMin(), nMax, bRedraw);
}

int CSliderCtrl::GetRangeMin() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_min : 0;
}

int CSliderCtrl::GetRangeMax() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_max : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
  if (WexSlider* s = SliderOf(this)) {
    s->m_pos = std::clamp(nPos, s->m_min, std::max(s->m_min, s->m_max));
    Quiet q(s);
    s->SetValue(s->m_pos);
  }
}

int CSliderCtrl::GetPos() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->Pos() : 0;
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
  if (WexSlider* s = SliderOf(this); s && nFreq > 0)
    s->SetTickFreq(nFreq);
}

int CSliderCtrl::SetPageSize(int nSize)
{
  WexSlider* s = SliderOf(this);
  if (!s)
    return 0;
  const int old = s->m_page;
  s->m_page = nSize;
  // The toolkit gets at least 1, while the caller's own value is kept for GetPageSize; SetLineSize
  // does the same.
  s->wxSlider::SetPageSize(std::max(1, nSize));
  return old;
}

int CSliderCtrl::GetPageSize() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_page : 0;
}

int CSliderCtrl::SetLineSize(int nSize)
{
  WexSlider* s = SliderOf(this);
  if (!s)
    return 0;
  const int old = s->m_line;
  s->m_line = nSize;
  s->wxSlider::SetLineSize(std::max(1, nSize));
  return old;
}

int CSliderCtrl::GetLineSize() const
{
  WexSlider* s = SliderOf(this);
  return s ? s->m_line : 0;
}

// Imitates a user's drag. The value is set quietly, and that guard must end before the events are
// sent, or Report would swallow them. The parent then gets TB_THUMBTRACK, TB_THUMBPOSITION and
// TB_ENDTRACK in that order.
void CSliderCtrl::DragTo(int nPos)
{
  WexSlider* s = SliderOf(this);
  if (!s || !s->IsEnabled())
    return;
  {
    Quiet q(s);
    s->SetValue(std::clamp(nPos, s->m_min, std::max(s->m_min, s->m_max)));
  }
  const wxEventType types[] = {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  for (wxEventType type : types) {
    wxScrollEvent ev(type, s->GetId(), s->GetValue(), s->m_vertical ? wxVERTICAL : wxHORIZONTAL);
    ev.SetEventObject(s);
    s->HandleWindowEvent(ev);
  }
}

// ---- CProgressCtrl --------------------------------------------------------------------------------

namespace {

class WexGauge : public wxGauge
{
public:
  WexGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, DWORD style)
    : wxGauge(parent, id, 100, pos, size, (style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL)
  {
  }
  // The toolkit's gauge starts at 0, so the range is shifted: position 75 in 50 to 150 becomes 25
  // of 100. An empty or reversed range shows as an empty bar.
  void Show()
  {
    SetRange(m_hi > m_lo ? m_hi - m_lo : 1);
    SetValue(m_hi > m_lo ? m_pos - m_lo : 0);
  }
  // Takes 64 bits so that callers can pass an unchecked sum, and sorts the bounds because
  // std::clamp needs them in order.
  int Clamp(long long n) const
  {
    return static_cast<int>(std::clamp<long long>(n, std::min(m_lo, m_hi), std::max(m_lo, m_hi)));
  }
  int m_lo = 0, m_hi = 100, m_pos = 0, m_step = 10;
};

WexGauge* GaugeOf(const CWnd* p)
{
  return dynamic_cast<WexGauge*>(p->GetWxWindow());
}

} // namespace

IMPLEMENT_DYNAMIC(CProgressCtrl, CWexControl)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
  return CreateControl(nullptr, dwStyle, rect, pParentWnd, nID);
}

wxWindow* CProgressCtrl::CreateNativeWindow(CREATESTRUCT& cs, wxWindow* pParent)
{
  return new WexGauge(pParent, IdOf(m_nCreateID), PosOf(cs), SizeOf(cs), static_cast<DWORD>(cs.style));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
  if (WexGauge* g = GaugeOf(this)) {
    g->m_lo = nLower;
    g->m_hi = nUpper;
    g->m_pos = g->Clamp(g->m_pos);
    g->Show();
  }
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
  WexGauge* g = GaugeOf(this);
  nLower = g ? g->m_lo : 0;
  nUpper = g ? g->m_hi : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  const int old = g->m_pos;
  g->m_pos = g->Clamp(nPos);
  g->Show();
  return old;
}

int CProgressCtrl::GetPos() const
{
  WexGauge* g = GaugeOf(this);
  return g ? g->m_pos : 0;
}

int CProgressCtrl::OffsetPos(int nPos)
{
  WexGauge* g = GaugeOf(this);
  // The sum is cut to the int range first because SetPos takes an int; SetPos then clamps to the
  // bar's range and returns the old position.
  return g ? SetPos(static_cast<int>(std::clamp<long long>(static_cast<long long>(g->m_pos) + nPos, INT_MIN, INT_MAX)))
           : 0;
}

int CProgressCtrl::SetStep(int nStep)
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  const int old = g->m_step;
  g->m_step = nStep;
  return old;
}

int CProgressCtrl::StepIt()
{
  WexGauge* g = GaugeOf(this);
  if (!g)
    return 0;
  // Windows starts again from the bottom when a step passes the top.
  const int old = g->m_pos;
  long long next = static_cast<long long>(g->m_pos) + g->m_step;
  // The excess carries over: in 0 to 100, 95 plus 10 gives 105 and so 5, while landing exactly on
  // 100 stays there. std::max(1, ...) avoids a division by zero when both ends are equal. A
  // negative step does not wrap; Clamp stops it at the bottom.
  if (next > std::max(g->m_lo, g->m_hi))
    next = std::min(g->m_lo, g->m_hi) + (next - std::max(g->m_lo, g->m_hi)) % std::max(1, std::abs(g->m_hi - g->m_lo));
  g->m_pos = g->Clamp(next);
  g->Show();
  return old;
}
