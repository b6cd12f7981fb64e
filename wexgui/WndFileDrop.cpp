// WndFileDrop.cpp: files dropped on a window: the uri-list drop target, the drop
// handles that WM_DROPFILES carries, and decoding the list.

#include "wexgui/Wnd.h"

#include <wx/dnd.h>
#include <wx/window.h>

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<HDROP> g_liveDrops;
struct DropData
{
  std::vector<CString> paths;
};

}  // namespace

/// Takes text/uri-list drops for a window.
class CUriDropTarget : public wxDropTarget
{
public:
  explicit CUriDropTarget(HWND hWnd) : m_hWnd(hWnd)
  {
    m_pData = new wxCustomDataObject(wxDataFormat("text/uri-list"));
    SetDataObject(m_pData);
  }
  wxDragResult OnData(wxCoord, wxCoord, wxDragResult def) override
  {
    if (!GetData())
      return wxDragNone;
    CString text(static_cast<const char*>(m_pData->GetData()), static_cast<int>(m_pData->GetSize()));
    if (CWnd* p = CWnd::FromHandle(m_hWnd))
      p->DropUris(text);
    return def == wxDragMove ? wxDragCopy : def;
  }

private:
  HWND m_hWnd;
  wxCustomDataObject* m_pData;
};

void CWnd::DragAcceptFiles(BOOL bAccept)
{
  wxWindow* w = GetWxWindow();
  if (!w)
    return;
  w->SetDropTarget(bAccept ? new CUriDropTarget(m_hWnd) : nullptr);
  if (bAccept)
    m_dwExStyle |= WS_EX_ACCEPTFILES;
  else
    m_dwExStyle &= ~WS_EX_ACCEPTFILES;
}

void CWnd::DropUris(const CString& uriList)
{
  CStringArray paths = DecodeFileUriList(uriList);
  if (paths.GetSize() == 0 || !m_hWnd)
    return;
  HDROP hDrop = AfxCreateDropHandle(paths);
  SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
  // A window without a drop handler leaves the list to us.
  if (g_liveDrops.count(hDrop))
    DragFinish(hDrop);
}

HDROP AfxCreateDropHandle(const CStringArray& paths)
{
  auto* p = new DropData;
  for (int i = 0; i < paths.GetSize(); ++i)
    p->paths.push_back(paths[i]);
  HDROP h = reinterpret_cast<HDROP>(p);
  g_liveDrops.insert(h);
  return h;
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
  if (!g_liveDrops.count(hDrop))
    return 0;
  auto* p = reinterpret_cast<DropData*>(hDrop);
  if (iFile == 0xFFFFFFFFu)
    return static_cast<UINT>(p->paths.size());
  if (iFile >= p->paths.size())
    return 0;
  const CString& s = p->paths[iFile];
  const UINT n = static_cast<UINT>(s.GetLength());
  if (!lpszFile)
    return n;
  if (cch == 0)
    return 0;
  // Too small a buffer gets as much as fits, cut at a character boundary.
  UINT k = std::min(n, cch - 1);
  while (k > 0 && k < n && (static_cast<unsigned char>(s[static_cast<int>(k)]) & 0xC0) == 0x80)
    --k;
  std::copy_n(s.GetString(), k, lpszFile);
  lpszFile[k] = 0;
  return k;
}

void DragFinish(HDROP hDrop)
{
  if (g_liveDrops.erase(hDrop))
    delete reinterpret_cast<DropData*>(hDrop);
}

CStringArray DecodeFileUriList(const CString& uriList)
{
  CStringArray out;
  gchar** uris = g_uri_list_extract_uris(uriList.GetString());
  for (gchar** pUri = uris; pUri && *pUri; ++pUri) {
    // A query or fragment has no place in a file URI and ends the path; GLib would keep the
    // one and refuse the other.
    const std::string uri(*pUri, std::strcspn(*pUri, "?#"));
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
    // A file on another machine is no path here.
    if (path && *path && (!host || g_ascii_strcasecmp(host, "localhost") == 0))
      out.Add(CString(path));
    g_free(host);
    g_free(path);
  }
  g_strfreev(uris);
  return out;
}
