// WndFileDrop.cpp: files dropped on a window: the uri-list drop target, the drop
// handles that WM_DROPFILES carries, and decoding the list.

#include "wexgui/Wnd.h"

#include <wx/dnd.h>
#include <wx/window.h>

#include <algorithm>
#include <cctype>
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
  const std::string& text = uriList.Str();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t' || line.back() == '\0'))
      line.pop_back();
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#')
      continue;
    line = line.substr(b);
    if (line.size() < 5)
      continue;
    std::string scheme = line.substr(0, 5);
    for (char& c : scheme)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "file:")
      continue;
    std::string rest = line.substr(5);
    std::string path;
    if (rest.rfind("//", 0) == 0) {
      const size_t slash = rest.find('/', 2);
      std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
      for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!host.empty() && host != "localhost")
        continue;  // a file on another machine
      if (slash == std::string::npos)
        continue;
      path = rest.substr(slash);
    } else if (!rest.empty() && rest[0] == '/') {
      path = rest;
    } else {
      continue;
    }
    // Percent escapes; a query or fragment has no place in a file URI and ends the path.
    std::string decoded;
    bool bad = false;
    for (size_t i = 0; i < path.size(); ++i) {
      char c = path[i];
      if (c == '?' || c == '#')
        break;
      if (c == '%') {
        auto hex = [](char h) -> int {
          if (h >= '0' && h <= '9')
            return h - '0';
          if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
          if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
          return -1;
        };
        if (i + 2 >= path.size()) {
          bad = true;
          break;
        }
        const int hi = hex(path[i + 1]), lo = hex(path[i + 2]);
        if (hi < 0 || lo < 0) {
          bad = true;
          break;
        }
        c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') {
          bad = true;
          break;
        }
        i += 2;
      }
      decoded += c;
    }
    if (bad || decoded.empty())
      continue;
    out.Add(CString(decoded));
  }
  return out;
}
