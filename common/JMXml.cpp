// JMXml.cpp: the XML wrappers over pugixml, with encoding detection and the checks that
// pugixml leaves to its callers.

#include "common/JMXml.h"

#include "platform/CodePage.h"
#include "platform/LoadError.h"
#include "platform/Utf8.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <locale.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct CJMXmlTree
{
  pugi::xml_document doc;
};

namespace {

// No parse_doctype: the DOCTYPE and its internal subset are skipped, nothing declared in them
// is used. pugixml never expands entities other than the predefined five nor fetches anything.
// Whitespace-only text is dropped (no parse_ws_pcdata).
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute
                                   | pugi::parse_eol | pugi::parse_comments | pugi::parse_pi;

struct Report
{
  int nCode = 0;
  CString strContext;
  LONGLONG nOffset = -1;
  CString strDescription;
};
thread_local Report t_lastReport;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EqualsNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

// ---- Encoding ---------------------------------------------------------------------------

/// The value of the encoding pseudo-attribute of a declaration at the very start, or empty
/// when there is none. FALSE when the declaration names an encoding in a malformed way.
bool DeclaredEncoding(std::string_view s, std::string& name)
{
  name.clear();
  if (!StartsWith(s, "<?xml") || s.size() < 6 || !IsXmlSpace(s[5]))
    return true;
  size_t end = s.find("?>");
  if (end == std::string_view::npos)
    return true;  // not a declaration that can parse; the parser says so
  std::string_view decl = s.substr(5, end - 5);
  size_t at = decl.find("encoding");
  while (at != std::string_view::npos && !IsXmlSpace(decl[at - 1]))  // decl[0] is a space
    at = decl.find("encoding", at + 1);
  if (at == std::string_view::npos)
    return true;
  size_t i = at + 8;
  while (i < decl.size() && IsXmlSpace(decl[i]))
    ++i;
  if (i >= decl.size() || decl[i] != '=')
    return false;
  ++i;
  while (i < decl.size() && IsXmlSpace(decl[i]))
    ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
    return false;
  char quote = decl[i++];
  size_t close = decl.find(quote, i);
  if (close == std::string_view::npos)
    return false;
  std::string_view value = decl.substr(i, close - i);
  // EncName: [A-Za-z] ([A-Za-z0-9._] | '-')*. This also keeps iconv options ("//IGNORE") out.
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (value.empty() || !alpha(value[0]))
    return false;
  for (char c : value)
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-')
      return false;
  name = std::string(value);
  return true;
}

bool IsWideUnicodeName(std::string_view name)
{
  for (const char* prefix : {"UTF-16", "UTF16", "UTF-32", "UTF32", "UCS-2", "UCS2", "UCS-4", "UCS4", "ISO-10646-UCS"}) {
    std::string_view p(prefix);
    if (name.size() >= p.size() && EqualsNoCase(name.substr(0, p.size()), p))
      return true;
  }
  return false;
}

/// Why a load failed, as the reports keep it: a description and a byte offset (-1: none).
struct LoadFault
{
  const char* pszWhy = nullptr;
  LONGLONG nOffset = -1;
};

/// The document's bytes as UTF-8, in utf8 when they had to be converted; view points at them.
/// FALSE with the fault when they cannot be, its offset counting the bytes of data.
bool DecodeToUtf8(std::string_view data, std::string& utf8, std::string_view& view, LoadFault& fault)
{
  const char* const pStart = data.data();
  struct Mark { std::string_view bytes; const char* charset; size_t skip; };
  static const Mark kMarks[] = {
    {std::string_view("\xEF\xBB\xBF", 3), nullptr, 3},
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE", 4},
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE", 4},
    {std::string_view("\xFE\xFF", 2), "UTF-16BE", 2},
    {std::string_view("\xFF\xFE", 2), "UTF-16LE", 2},
    // No byte-order mark: the pattern of "<" or "<?" in a wide encoding.
    {std::string_view("\x00\x00\x00\x3C", 4), "UTF-32BE", 0},
    {std::string_view("\x3C\x00\x00\x00", 4), "UTF-32LE", 0},
    {std::string_view("\x00\x3C\x00\x3F", 4), "UTF-16BE", 0},
    {std::string_view("\x3C\x00\x3F\x00", 4), "UTF-16LE", 0},
  };
  const char* charset = nullptr;
  bool marked = false;
  for (const Mark& m : kMarks) {
    if (StartsWith(data, m.bytes)) {
      charset = m.charset;
      data.remove_prefix(m.skip);
      marked = true;
      break;
    }
  }
  std::string declared;
  if (!marked) {
    if (!DeclaredEncoding(data, declared)) {
      fault = {"malformed encoding declaration", 0};
      return false;
    }
    // A wide encoding declared over 8-bit bytes cannot be right; the bytes are read as UTF-8.
    if (!declared.empty() && !EqualsNoCase(declared, "UTF-8") && !EqualsNoCase(declared, "UTF8")
        && !IsWideUnicodeName(declared)) {
      // Files labelled gb2312 routinely hold GBK characters; common readers decode them as 936.
      charset = EqualsNoCase(declared, "GB2312") || EqualsNoCase(declared, "GB_2312-80")
                        || EqualsNoCase(declared, "csGB2312")
                    ? "CP936"
                    : declared.c_str();
    }
  }
  if (charset) {
    if (!ConvertEncoding(data, charset, "UTF-8", utf8)) {
      fault = {"bytes the encoding cannot decode, or an unknown encoding", -1};
      return false;
    }
    view = utf8;
  } else {
    view = data;
  }
  // pugixml passes bytes through unchecked, and a NUL would cut a text short.
  if (!Utf8IsValid(view)) {
    fault = {"invalid UTF-8", -1};
    return false;
  }
  if (const size_t nul = view.find('\0'); nul != std::string_view::npos) {
    fault = {"NUL character", static_cast<LONGLONG>(nul) + (charset ? 0 : view.data() - pStart)};
    return false;
  }
  return true;
}

// ---- Well-formedness that pugixml does not check -----------------------------------------

bool IsXmlChar(unsigned long cp)
{
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD)
         || (cp >= 0x10000 && cp <= 0x10FFFF);
}

/// FALSE, with the reference's offset in *pnAt, when a character reference names a character
/// XML does not allow. pugixml would write NUL (cutting the text short), a surrogate or a
/// value past U+10FFFF into the text.
bool CharacterReferencesValid(std::string_view s, size_t* pnAt)
{
  size_t i = 0;
  while (i < s.size()) {
    // Inside comments, CDATA sections and processing instructions "&#" is plain text.
    struct Skip { std::string_view open, close; };
    static const Skip kSkips[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    bool skipped = false;
    for (const Skip& k : kSkips) {
      if (s[i] != '<')
        break;
      if (s.compare(i, k.open.size(), k.open) == 0) {
        size_t end = s.find(k.close, i + k.open.size());
        if (end == std::string_view::npos)
          return true;  // unterminated: the parser refuses it
        i = end + k.close.size();
        skipped = true;
        break;
      }
    }
    if (skipped)
      continue;
    if (s[i] != '&' || i + 1 >= s.size() || s[i + 1] != '#') {
      ++i;
      continue;
    }
    size_t j = i + 2;
    bool hex = j < s.size() && s[j] == 'x';
    if (hex)
      ++j;
    unsigned long cp = 0;
    const char* pDigits = s.data() + j;
    const auto [pEnd, ec] = std::from_chars(pDigits, s.data() + s.size(), cp, hex ? 16 : 10);
    const size_t digits = static_cast<size_t>(pEnd - pDigits);
    if (ec == std::errc::result_out_of_range)
      cp = 0x110000;  // too large for any character
    j += digits;
    // Without digits and ";" pugixml leaves the text as written.
    if (digits > 0 && j < s.size() && s[j] == ';' && !IsXmlChar(cp)) {
      *pnAt = i;
      return false;
    }
    i = j;
  }
  return true;
}

/// FALSE with the fault unless the document has exactly one top-level element.
bool HasOneDocumentElement(const pugi::xml_document& doc, LoadFault& fault)
{
  int n = 0;
  for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element)
      continue;
    if (++n == 2) {
      // pugixml gives the offset of the name; the element begins at its "<".
      const ptrdiff_t at = child.offset_debug();
      fault = {"more than one top-level element", at > 0 ? at - 1 : -1};
      return false;
    }
  }
  if (n == 0)
    fault = {"no element", -1};
  return n == 1;
}

// ---- Node helpers ------------------------------------------------------------------------

std::shared_ptr<const std::vector<pugi::xml_node_struct*>> ChildElements(pugi::xml_node parent, const char* pszName)
{
  auto pList = std::make_shared<std::vector<pugi::xml_node_struct*>>();
  if (pszName && *pszName)
    for (pugi::xml_node child = parent.child(pszName); child; child = child.next_sibling(pszName))
      pList->push_back(child.internal_object());
  return pList;
}

pugi::xml_node FirstChildElement(pugi::xml_node parent, const char* pszName)
{
  return pszName && *pszName ? parent.child(pszName) : pugi::xml_node();
}

CString TrimXmlSpace(std::string s)
{
  size_t b = 0, e = s.size();
  while (b < e && IsXmlSpace(s[b]))
    ++b;
  while (e > b && IsXmlSpace(s[e - 1]))
    --e;
  return CString(s.substr(b, e - b));
}

CString NodeText(pugi::xml_node node)
{
  if (!node)
    return CString();
  if (node.type() != pugi::node_element && node.type() != pugi::node_document)
    return TrimXmlSpace(node.value());
  // Descendants in document order, without recursion: documents may nest deeply.
  std::string text;
  pugi::xml_node n = node.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != node && !n.next_sibling())
      n = n.parent();
    if (n == node)
      break;
    n = n.next_sibling();
  }
  return TrimXmlSpace(std::move(text));
}

CString NodeName(pugi::xml_node node)
{
  switch (node.type()) {
  case pugi::node_element:
  case pugi::node_pi:
    return CString(node.name());
  case pugi::node_pcdata:
    return CString("#text");
  case pugi::node_cdata:
    return CString("#cdata-section");
  case pugi::node_comment:
    return CString("#comment");
  case pugi::node_document:
    return CString("#document");
  default:
    return CString();
  }
}

locale_t CLocale()
{
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

double ParseDouble(const CString& text)
{
  double v = strtod_l(text, nullptr, CLocale());
  return std::isfinite(v) ? v : 0.0;
}

float ParseFloat(const CString& text)
{
  float v = strtof_l(text, nullptr, CLocale());
  return std::isfinite(v) ? v : 0.0f;
}

int ParseInt(const CString& text)
{
  double v = ParseDouble(text);
  if (v == 0.0)
    return 0;
  if (v > 0.0 && v < 1.0)
    return 1;
  if (v < 0.0 && v > -1.0)
    return -1;
  double r = std::round(v);  // half away from zero
  if (r >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

/// The bytes of a regular local file; FALSE for anything else, with the reason in *pWhy.
bool ReadLocalFile(const char* pszPath, std::string& bytes, CString* pWhy)
{
  if (!pszPath || !*pszPath) {
    *pWhy = "no file name";
    return false;
  }
  int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *pWhy = CString("the file cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok)
    *pWhy = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
  if (ok) {
    bytes.clear();
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) {
        bytes.append(buf, static_cast<size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        *pWhy = CString("the file cannot be read (") + std::strerror(errno) + ")";
        ok = false;
        break;
      }
    }
  }
  close(fd);
  return ok;
}

} // namespace

// ---- CJMXmlAttributes --------------------------------------------------------------------

CJMXmlAttributes::CJMXmlAttributes(std::shared_ptr<const CJMXmlTree> pTree, pugi::xml_node_struct* pElement)
  : m_pTree(std::move(pTree)), m_pElement(pElement)
{
}

BOOL CJMXmlAttributes::GetNodeVal(const char* pszName, CString* pValue) const
{
  if (pValue)
    pValue->Empty();
  if (!m_pElement || !pszName)
    return FALSE;
  pugi::xml_attribute attr = pugi::xml_node(m_pElement).attribute(pszName);
  if (!attr)
    return FALSE;
  if (pValue)
    *pValue = attr.value();
  return TRUE;
}

CString CJMXmlAttributes::GetAttrString(const CString& strName, CString strDefault) const
{
  CString value;
  return GetNodeVal(strName, &value) ? value : strDefault;
}

int CJMXmlAttributes::GetAttrInt(const CString& strName, int nDefault) const
{
  CString value;
  return GetNodeVal(strName, &value) ? ParseInt(value) : nDefault;
}

// ---- CJMXmlNode --------------------------------------------------------------------------

CJMXmlNode::CJMXmlNode(std::shared_ptr<const CJMXmlTree> pTree, pugi::xml_node_struct* pNode,
                       std::shared_ptr<const NodeList> pList)
  : m_pTree(std::move(pTree)), m_pNode(pNode), m_pList(std::move(pList))
{
}

pugi::xml_node_struct* CJMXmlNode::Current() const
{
  if (m_pNode)
    return m_pNode;
  // Always item 0, so that a copy of a list wrapper reads the same node as the original.
  if (m_pList && !m_pList->empty())
    return m_pList->front();
  return nullptr;
}

int CJMXmlNode::GetCount() const
{
  if (m_pList)
    return static_cast<int>(m_pList->size());
  return m_pNode ? 1 : 0;
}

CJMXmlNode CJMXmlNode::GetItem(const int& nIndex) const
{
  if (!m_pList || nIndex < 0 || static_cast<size_t>(nIndex) >= m_pList->size())
    return CJMXmlNode();
  return CJMXmlNode(m_pTree, (*m_pList)[static_cast<size_t>(nIndex)], nullptr);
}

CJMXmlNode CJMXmlNode::GetChildNodes() const
{
  pugi::xml_node node(Current());
  if (!node)
    return CJMXmlNode();
  auto pList = std::make_shared<NodeList>();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    pList->push_back(child.internal_object());
  return CJMXmlNode(m_pTree, nullptr, std::move(pList));
}

CJMXmlNode CJMXmlNode::SelectNodes(CString strExpression) const
{
  pugi::xml_node node(Current());
  if (!node)
    return CJMXmlNode();
  auto pList = ChildElements(node, strExpression);
  if (pList->empty())
    return CJMXmlNode();
  return CJMXmlNode(m_pTree, nullptr, std::move(pList));
}

CJMXmlNode CJMXmlNode::SelectSingleNode(CString strPath) const
{
  pugi::xml_node found = FirstChildElement(pugi::xml_node(Current()), strPath);
  if (!found)
    return CJMXmlNode();
  return CJMXmlNode(m_pTree, found.internal_object(), nullptr);
}

BOOL CJMXmlNode::IsNull() const
{
  return !m_pNode && !m_pList;
}

CJMXmlAttributes CJMXmlNode::GetAttributes() const
{
  pugi::xml_node node(Current());
  if (node.type() != pugi::node_element)
    return CJMXmlAttributes();
  return CJMXmlAttributes(m_pTree, node.internal_object());
}

CString CJMXmlNode::GetText() const
{
  return NodeText(pugi::xml_node(Current()));
}

CString CJMXmlNode::GetNodeName() const
{
  return NodeName(pugi::xml_node(Current()));
}

BOOL CJMXmlNode::GetNodeVal(const char* pszExpression, CString* pValue) const
{
  if (pValue)
    pValue->Empty();
  pugi::xml_node node(Current());
  if (!node)
    return FALSE;
  pugi::xml_node target = pszExpression && *pszExpression ? FirstChildElement(node, pszExpression) : node;
  if (!target)
    return CJMXml::ReportError(0, "CJMXmlNode::GetNodeVal.Can't find NamedItem .");
  if (pValue)
    *pValue = NodeText(target);
  return TRUE;
}

CString CJMXmlNode::GetNodeValString(const CString& strExpression, CString strDefault) const
{
  CString value;
  return GetNodeVal(strExpression, &value) ? value : strDefault;
}

double CJMXmlNode::GetNodeValDouble(const CString& strExpression, double dDefault) const
{
  CString value;
  return GetNodeVal(strExpression, &value) ? ParseDouble(value) : dDefault;
}

float CJMXmlNode::GetNodeValFloat(const CString& strExpression, float fDefault) const
{
  CString value;
  return GetNodeVal(strExpression, &value) ? ParseFloat(value) : fDefault;
}

int CJMXmlNode::GetNodeValInt(const CString& strExpression, int nDefault) const
{
  CString value;
  return GetNodeVal(strExpression, &value) ? ParseInt(value) : nDefault;
}

// ---- CJMXml ------------------------------------------------------------------------------

CJMXml::~CJMXml() = default;

BOOL CJMXml::CreateDocument()
{
  if (m_pTree)
    return TRUE;
  m_pTree = std::make_shared<CJMXmlTree>();
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CJMXml::Load(std::string_view data)
{
  return LoadNamed(data, nullptr);
}

BOOL CJMXml::LoadNamed(std::string_view data, const char* pszPath)
{
  if (!CreateDocument())
    return FALSE;
  // A new tree for every load: wrappers of the previous content keep it alive and unchanged.
  auto pTree = std::make_shared<CJMXmlTree>();
  std::string converted;
  std::string_view utf8;
  LoadFault fault;
  bool ok = DecodeToUtf8(data, converted, utf8, fault);
  // Offsets are the file's bytes unless the text had to be converted; then they count the
  // UTF-8 text it became.
  const LONGLONG nShift = !ok || utf8.data() == converted.data() ? 0 : utf8.data() - data.data();
  size_t nAt = 0;
  if (ok && !CharacterReferencesValid(utf8, &nAt)) {
    fault = {"reference to a character XML does not allow", static_cast<LONGLONG>(nAt) + nShift};
    ok = false;
  }
  if (ok) {
    pugi::xml_parse_result result = pTree->doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!result)
      fault = {result.description(), static_cast<LONGLONG>(result.offset)};
    ok = result && HasOneDocumentElement(pTree->doc, fault);
    if (!ok && fault.nOffset >= 0)
      fault.nOffset += nShift;
  }
  if (!ok) {
    m_pTree = std::make_shared<CJMXmlTree>();
    return ReportLoadFailure(pszPath, fault.pszWhy, fault.nOffset, FALSE);
  }
  m_pTree = std::move(pTree);
  return TRUE;
}

BOOL CJMXml::LoadFile(const char* pszPath)
{
  std::string bytes;
  CString why;
  if (!ReadLocalFile(pszPath, bytes, &why)) {
    CreateDocument();
    m_pTree = std::make_shared<CJMXmlTree>();
    return ReportLoadFailure(pszPath, why, -1, TRUE);
  }
  return LoadNamed(bytes, pszPath);
}

BOOL CJMXml::ReportLoadFailure(const char* pszPath, const char* pszWhy, LONGLONG nOffset, BOOL bFileError)
{
  ReportError(1, "Load.load");
  t_lastReport.nOffset = nOffset;
  t_lastReport.strDescription = pszWhy;
  CLoadError error = CLoadError::FromXml(pszPath, pszWhy, nOffset);
  if (bFileError) {
    error.m_kind = CLoadError::fileError;
    error.m_strReason = pszWhy;
  }
  SetLastLoadError(error);
  return FALSE;
}

BOOL CJMXml::LoadBuffer(const char* pData, int nLength)
{
  if (!pData || nLength <= 0)
    return FALSE;
  return Load(std::string_view(pData, static_cast<size_t>(nLength)));
}

CJMXmlNode CJMXml::SelectNodes(CString strExpression) const
{
  if (!m_bCreated)
    return CJMXmlNode();
  auto pList = ChildElements(m_pTree->doc, strExpression);
  if (pList->empty())
    return CJMXmlNode();
  return CJMXmlNode(m_pTree, nullptr, std::move(pList));
}

BOOL CJMXml::GetNodeVal(const char* pszExpression, CString* pValue) const
{
  if (pValue)
    pValue->Empty();
  if (!m_bCreated)
    return ReportError(0, "CJMXml::GetNodeVal.Init XMLDOM First.");
  pugi::xml_node target = FirstChildElement(m_pTree->doc, pszExpression);
  if (!target)
    return ReportError(0, "CJMXml::GetNodeVal.Can't Find Item.");
  if (pValue)
    *pValue = NodeText(target);
  return TRUE;
}

CString CJMXml::GetNodeString(CString strExpression, CString strDefault) const
{
  CString value;
  return GetNodeVal(strExpression, &value) ? value : strDefault;
}

BOOL CJMXml::ReportError(int nCode, CString strContext)
{
  t_lastReport = Report();
  t_lastReport.nCode = nCode;
  t_lastReport.strContext = std::move(strContext);
  return FALSE;
}

CString CJMXml::GetLastReport(int* pnCode, LONGLONG* pnOffset, CString* pDescription)
{
  if (pnCode)
    *pnCode = t_lastReport.nCode;
  if (pnOffset)
    *pnOffset = t_lastReport.nOffset;
  if (pDescription)
    *pDescription = t_lastReport.strDescription;
  return t_lastReport.strContext;
}

void CJMXml::ClearLastReport()
{
  t_lastReport = Report();
}
