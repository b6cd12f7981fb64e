#pragma once
// ControlSupport.h: what the control sources share: text conversion, the quiet marks that
// keep code changes from looking like the user's, notifications and creation values.
// Private to the control sources of this folder.

#include "wexgui/Controls.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

namespace wexctl {

inline wxString W(LPCTSTR psz)
{
  return wxString::FromUTF8(psz ? psz : "");
}
inline CString C(const wxString& s)
{
  return CString(std::string(s.utf8_str()));
}

/// Marks a window whose state our own code is changing for its life: what the toolkit
/// reports meanwhile is the echo of that change, not the user.
class Quiet
{
public:
  explicit Quiet(const wxWindow* w);
  ~Quiet();
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

private:
  const wxWindow* m_w;
};
bool IsQuiet(const wxWindow* w);

/// The control of a toolkit window, or null.
CWexControl* ControlOf(wxWindow* w);
/// The user's action on w: its control tells its parent (unless the change is ours).
void NotifyCommand(wxWindow* w, UINT nCode);

wxPoint PosOf(const CREATESTRUCT& cs);
wxSize SizeOf(const CREATESTRUCT& cs);
/// The toolkit id of a control id (IDC_STATIC and 0 get one of the toolkit's own).
wxWindowID IdOf(UINT nID);

/// Between byte offsets of a UTF-8 text and the toolkit's character positions.
long CharPos(const CString& text, int nByte);
int BytePos(const CString& text, long nChar);

/// A window's text set and read as the user sees it, setting without notifying anybody.
void SetQuietText(wxWindow* w, const CString& text);
CString TextOf(wxWindow* w);

} // namespace wexctl
