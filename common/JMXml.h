#pragma once
// JMXml.h: CJMXml, one parsed XML document, with its node-list and attribute wrappers
// CJMXmlNode and CJMXmlAttributes, over pugixml; uses platform/ and <memory>, never <wx/...>.
//
// Parsing is safe for outside files: local files only, nothing fetched, no DTD processing,
// no entity expansion. Character references and the five predefined entities are decoded;
// any other entity reference ("&nbsp;", "&ext;") stays in the text as written. Text in and
// out is UTF-8; a file declared in another encoding that iconv knows is converted on load.
//
// Failures are return values (FALSE, empty wrappers, empty strings or the caller's default);
// nothing throws, shows or logs. A failed load keeps pugixml's description and byte offset in
// the last report and is also the thread's last load error (platform/LoadError.h), for the
// caller that reports it. Wrappers share the parsed tree they came from, so they stay
// valid, and keep reading that tree, after a later load or after the CJMXml is destroyed.

#include "platform/CString.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}
/// One parsed document, shared by the document and every wrapper taken from it.
struct CJMXmlTree;

/// The attributes of one element. Empty for a node that has none (text, comments).
class CJMXmlAttributes
{
public:
  /// An empty wrapper: every lookup fails.
  CJMXmlAttributes() = default;

  /// TRUE, with the value in *pValue, when the element has an attribute whose qualified name
  /// ("width", "xlink:href") equals pszName exactly, case included. Otherwise FALSE with
  /// *pValue empty; a missing attribute is not reported. pValue may be null.
  BOOL GetNodeVal(const char* pszName, CString* pValue) const;
  /// The attribute's value; strDefault when the map is empty or lacks it. An attribute present
  /// with an empty value gives "", not the default.
  CString GetAttrString(const CString& strName, CString strDefault) const;
  /// The value as a number rounded to an int (see CJMXmlNode::GetNodeValInt); nDefault when
  /// the attribute is missing.
  int GetAttrInt(const CString& strName, int nDefault) const;

private:
  friend class CJMXmlNode;
  CJMXmlAttributes(std::shared_ptr<const CJMXmlTree> pTree, pugi::xml_node_struct* pElement);

  std::shared_ptr<const CJMXmlTree> m_pTree;
  pugi::xml_node_struct* m_pElement = nullptr;
};

/// A small value over a node list, one node, both, or neither (empty).
///
/// Lists come from SelectNodes and GetChildNodes, lone nodes from GetItem and SelectSingleNode.
/// Current-node rule: every operation that reads "the node" of a wrapper that holds a list but
/// no node reads item 0 of the list (nothing when the list is empty). Copies are independent.
/// Expressions are bare element names matched against the qualified name as written in the
/// file, whatever namespaces it declares: "svg" finds <svg xmlns="http://www.w3.org/2000/svg">,
/// "svg:svg" finds <svg:svg>. Paths, wildcards and predicates select nothing.
class CJMXmlNode
{
public:
  /// An empty wrapper.
  CJMXmlNode() = default;

  /// The list's length when a list is held (also when it is empty), else 1 for a lone node,
  /// else 0.
  int GetCount() const;
  /// A wrapper holding the list's node at nIndex (0-based, document order); an empty wrapper
  /// when the index is outside the list or no list is held (a lone node has no items).
  CJMXmlNode GetItem(const int& nIndex) const;
  /// A wrapper holding the list of all children of the node (elements, text, CDATA sections,
  /// comments and processing instructions in document order; whitespace-only text is never
  /// kept), also when that list is empty. Empty when there is no node.
  CJMXmlNode GetChildNodes() const;
  /// A wrapper holding the child elements of the node named strExpression; an empty wrapper,
  /// not an empty list, when there are none.
  CJMXmlNode SelectNodes(CString strExpression) const;
  /// A wrapper holding the first child element named strPath; empty when there is none.
  CJMXmlNode SelectSingleNode(CString strPath) const;
  /// TRUE when the wrapper holds neither a node nor a list (an empty list is not null).
  BOOL IsNull() const;

  /// The attributes of the node; an empty wrapper for anything but an element.
  CJMXmlAttributes GetAttributes() const;
  /// The node's text: for an element the text of all its descendant text and CDATA nodes
  /// joined in document order, for other nodes their own content; white space (space, tab,
  /// CR, LF) trimmed at both ends. "" when there is no node.
  CString GetText() const;
  /// The node's name: an element's qualified name as written, "#text", "#cdata-section",
  /// "#comment", or a processing instruction's target. "" when there is no node.
  CString GetNodeName() const;

  /// TRUE with the text (as GetText gives it) of the node that pszExpression selects: the node
  /// itself for an empty or null expression, else its first child element of that name. FALSE
  /// with *pValue empty when there is no node (not reported) or the expression selects nothing
  /// (reported). pValue may be null.
  BOOL GetNodeVal(const char* pszExpression, CString* pValue) const;
  /// That text; strDefault when GetNodeVal fails.
  CString GetNodeValString(const CString& strExpression, CString strDefault) const;
  /// That text as a number by the C rules (leading blanks skipped, the longest number prefix
  /// read, "0x" hex accepted, independent of the locale); a text without a number, or one whose
  /// value is not finite ("inf", "nan", "1e999"), reads 0. dDefault when the node is missing.
  double GetNodeValDouble(const CString& strExpression, double dDefault) const;
  /// As GetNodeValDouble, read as a float; a value beyond float's range reads 0.
  float GetNodeValFloat(const CString& strExpression, float fDefault) const;
  /// As GetNodeValDouble, rounded half away from zero; a value in (-1, 0) gives -1, one in
  /// (0, 1) gives 1; clamped to the int range. nDefault when the node is missing.
  int GetNodeValInt(const CString& strExpression, int nDefault) const;

private:
  friend class CJMXml;
  using NodeList = std::vector<pugi::xml_node_struct*>;
  CJMXmlNode(std::shared_ptr<const CJMXmlTree> pTree, pugi::xml_node_struct* pNode,
             std::shared_ptr<const NodeList> pList);
  /// The node the current-node rule gives, or null.
  pugi::xml_node_struct* Current() const;

  std::shared_ptr<const CJMXmlTree> m_pTree;
  pugi::xml_node_struct* m_pNode = nullptr;
  std::shared_ptr<const NodeList> m_pList;  // null: no list; may point to an empty list
};

/// One XML document, loaded from a file or from memory and queried by bare element names.
///
/// Not created until the first load (LoadFile, Load, or LoadBuffer with bytes): queries then
/// give empty results. After a failed load the document is created but holds nothing.
class CJMXml
{
public:
  /// No document, not created.
  CJMXml() = default;
  virtual ~CJMXml();
  CJMXml(const CJMXml&) = delete;
  CJMXml& operator=(const CJMXml&) = delete;

  /// Makes sure the document exists; TRUE. Creation cannot fail here, so there is no state in
  /// which the wrapper stays unusable.
  BOOL CreateDocument();
  /// Parses the bytes of a whole XML file, replacing the document's content. FALSE (reported as
  /// "Load.load" with a description and, where there is one, the byte offset of the fault, the
  /// document then empty) when the bytes are not well-formed: no element or
  /// more than one top-level element, invalid UTF-8 or a NUL byte after decoding, a character
  /// reference to a character XML forbids, a declared encoding that is malformed or unknown
  /// to iconv, or bytes that are invalid in the encoding. The encoding comes from a byte-order mark, the UTF-16
  /// or UTF-32 byte pattern of "<?", or the declaration; "gb2312" is read as code page 936,
  /// its superset, as common readers take it. Without either it is UTF-8.
  BOOL Load(std::string_view data);
  /// Load with the content of the local file pszPath. FALSE for a null or empty path, a missing
  /// or unreadable file and anything that is not a regular file (directory, device, FIFO).
  /// The path is never read as a URL. Offsets count the file's bytes, or the UTF-8 text a file
  /// in another encoding became.
  BOOL LoadFile(const char* pszPath);
  /// Load with a copy of the nLength bytes at pData; the caller may free them afterwards.
  /// FALSE without creating or touching the document when nLength is not positive or pData null.
  BOOL LoadBuffer(const char* pData, int nLength);

  /// A list wrapper holding the top-level element when its name equals strExpression (the
  /// name as written, prefix included); an empty wrapper when nothing matches or nothing is
  /// loaded.
  CJMXmlNode SelectNodes(CString strExpression) const;
  /// TRUE with the text of the first node that pszExpression selects (CJMXmlNode::GetText).
  /// FALSE, *pValue empty, when no document was created ("CJMXml::GetNodeVal.Init XMLDOM
  /// First.") or nothing matches ("CJMXml::GetNodeVal.Can't Find Item."). pValue may be null.
  BOOL GetNodeVal(const char* pszExpression, CString* pValue) const;
  /// That text; strDefault when GetNodeVal fails.
  CString GetNodeString(CString strExpression, CString strDefault) const;

  /// The failure reporter of the document and its wrappers: keeps the code and context text
  /// for diagnosis (GetLastReport), shows and logs nothing, returns FALSE.
  static BOOL ReportError(int nCode, CString strContext);
  /// The context text of the last report on this thread ("" when none), its code in *pnCode;
  /// for a failed load the byte offset of the fault in *pnOffset (-1 when it has none) and the
  /// reader's description of it in *pDescription.
  static CString GetLastReport(int* pnCode = nullptr, LONGLONG* pnOffset = nullptr, CString* pDescription = nullptr);
  /// Forgets the last report.
  static void ClearLastReport();

private:
  /// Load, naming the file the bytes came from in the load error (null: from memory).
  BOOL LoadNamed(std::string_view data, const char* pszPath);
  static BOOL ReportLoadFailure(const char* pszPath, const char* pszWhy, LONGLONG nOffset, BOOL bFileError);

  std::shared_ptr<const CJMXmlTree> m_pTree;
  BOOL m_bCreated = FALSE;
};
