// Guards the XML wrappers that the SVG readers walk: the root found by its name as written,
// the node-list and current-node rules, attribute and numeric defaults, declared encodings,
// and outside files that are refused or read as written (malformed bytes, nested and external
// entities), never expanded, fetched or crashed on.

#include "common/JMXml.h"

#include "platform/CodePage.h"
#include "platform/LoadError.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

namespace {

// Checks the XML document class and its node and attribute wrappers against small documents, given
// inline or read from the test data folder. Most tests walk a table of cases, with a trace naming
// the case that failed, and load a fresh document per case so that no content carries over. Inline
// bytes go through LoadText, and Utf16 produces the wide encodings. The last report and the last
// load error are read through static or free functions, not from the document under test, so a
// test reads them right after the call that sets them or clears the report first.
std::string DataPath(const char* pszName)
{
  return std::string(QUINTORA_TEST_DATA_DIR) + "/xml/" + pszName;
}

// The length is passed along with the bytes, so a NUL inside the text reaches the loader instead
// of ending the string early.
BOOL LoadText(CJMXml& xml, std::string_view s)
{
  return xml.LoadBuffer(s.data(), static_cast<int>(s.size()));
}

// Works for whichever charset is named, UTF-32 included. A byte-order mark in the UTF-8 input is
// converted like any other character, which is how a case gets a mark in its target encoding. A
// failed conversion marks the test as failed but still returns.
std::string Utf16(const char* pszCharset, std::string_view utf8)
{
  std::string out;
  EXPECT_TRUE(ConvertEncoding(utf8, "UTF-8", pszCharset, out));
  return out;
}

TEST(JMXml, NothingIsCreatedBeforeTheFirstLoad)
{
  CJMXml xml;
  EXPECT_TRUE(xml.SelectNodes("svg").IsNull());
  const char bytes[] = "<svg/>";
  struct Case { const char* name; const char* data; int length; } cases[] = {
    {"length 0", bytes, 0},
    {"negative length", bytes, -1},
    {"null data", nullptr, 6},
  };
  // All three refusals run on the same object, so a document created by any of them would show up
  // as a different report in that case or the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(xml.LoadBuffer(c.data, c.length));
    EXPECT_TRUE(xml.SelectNodes("svg").IsNull());
    // This lookup leaves the report checked on the next line; the default comes back because there
    // is no document to search.
    EXPECT_STREQ(xml.GetNodeString("svg", "default"), "default");
    EXPECT_STREQ(CJMXml::GetLastReport(), "CJMXml::GetNodeVal.Init XMLDOM First.");
  }

  // A failed parse creates the document, which then holds nothing.
  EXPECT_FALSE(LoadText(xml, "<svg"));
  int code = 0;
  EXPECT_STREQ(CJMXml::GetLastReport(&code), "Load.load");
  EXPECT_EQ(code, 1);
  CJMXmlNode roots = xml.SelectNodes("svg");
  EXPECT_TRUE(roots.IsNull());
  EXPECT_EQ(roots.GetCount(), 0);
  // Starts as \"stale\" so that an empty string afterwards proves the failed lookup cleared it.
  CString value("stale");
  EXPECT_FALSE(xml.GetNodeVal("svg", &value));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_STREQ(CJMXml::GetLastReport(&code), "CJMXml::GetNodeVal.Can't Find Item.");
  // The code was 1 after the failed parse; the lookup's own report has replaced it.
  EXPECT_EQ(code, 0);
}

TEST(JMXml, LoadsFromFileAndFromMemory)
{
  const std::string path = DataPath("svg_default_ns.svg");
  const std::string bytes = testenv::ReadFile(path);
  // Stops here when the fixture is missing or empty; otherwise the memory case would fail for a
  // reason that has nothing to do with loading.
  ASSERT_FALSE(bytes.empty());
  struct Case { const char* name; bool fromFile; } cases[] = {{"file", true}, {"memory", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    // The DOCTYPE names an external DTD on the web: it is neither fetched nor needed.
    ASSERT_TRUE(c.fromFile ? xml.LoadFile(path.c_str()) : LoadText(xml, bytes));
    CJMXmlNode svg = xml.SelectNodes("svg");
    EXPECT_EQ(svg.GetCount(), 1);
    EXPECT_STREQ(svg.GetNodeName(), "svg");
    EXPECT_STREQ(svg.GetAttributes().GetAttrString("viewBox", ""), "0 0 200 100");
    EXPECT_STREQ(svg.SelectSingleNode("text").GetText(), "阀门 & 管道");
  }
}

TEST(JMXml, LoadFileTakesRegularLocalFilesOnly)
{
  const std::string folder = testenv::MakeDir("xmlfiles");
  const std::string chinese = folder + "/阀门.svg";
  testenv::WriteFile(chinese, "<svg><text>ok</text></svg>");
  const std::string fifo = folder + "/pipe.svg";
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader
  // that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string fixture = DataPath("svg_default_ns.svg");
  // Points at a file that exists, so the refusal can only come from the form of the name.
  const std::string url = "file://" + fixture;

  // Besides ordinary failures the table holds paths that open but must not be read: /dev/zero
  // never reaches an end, and a folder is no document.
  struct Case { const char* name; const char* path; BOOL ok; } cases[] = {
    {"Chinese file name", chinese.c_str(), TRUE},
    {"null path", nullptr, FALSE},
    {"empty path", "", FALSE},
    {"missing file", "/nonexistent/x.svg", FALSE},
    {"folder", folder.c_str(), FALSE},
    {"device", "/dev/zero", FALSE},
    {"FIFO without writer", fifo.c_str(), FALSE},
    {"web address", "http://127.0.0.1:9/x.svg", FALSE},
    {"file URI is not a path", url.c_str(), FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    EXPECT_EQ(xml.LoadFile(c.path), c.ok);
    // A refused file gives a null wrapper, which counts 0 rather than failing.
    EXPECT_EQ(xml.SelectNodes("svg").GetCount(), c.ok ? 1 : 0);
    if (!c.ok) {
      // The caller that reports the failure learns the file and why.
      EXPECT_EQ(GetLastLoadError().m_kind, CLoadError::fileError);
      EXPECT_STREQ(GetLastLoadError().m_strFileName, c.path ? c.path : "");
      EXPECT_FALSE(GetLastLoadError().m_strReason.IsEmpty());
      // Created, but empty.
      EXPECT_FALSE(xml.GetNodeVal("svg", nullptr));
      // This report, not the one asking for initialisation, shows that LoadFile creates the
      // document even for a null path. LoadBuffer differs: null data leaves no document behind.
      EXPECT_STREQ(CJMXml::GetLastReport(), "CJMXml::GetNodeVal.Can't Find Item.");
    }
  }
  CJMXml xml;
  EXPECT_FALSE(xml.LoadFile(folder.c_str()));
  // The one reason text checked word for word; the table above merely asks that there is one.
  EXPECT_STREQ(GetLastLoadError().m_strReason, "it is a folder, not a file");
}

// Offsets count bytes from the start of the input. In \"<a><b></a>\" the end tag starts at 6 and
// its name at 8, where the fault is reported; a three-byte mark in front moves that to 11. For a
// character reference the offset is that of its ampersand, so the one inside the attribute of \"<a
// x='&#x0000;'/>\" is at 6.
TEST(JMXml, RefusesDocumentsThatAreNotWellFormed)
{
  using namespace std::string_literals;
  // The reader's description and the byte offset of the fault (-1: the fault has no place).
  struct Case { const char* name; std::string bytes; LONGLONG offset; const char* why; } cases[] = {
    {"cut short", "<a><b></b>", 9, "Start-end tags mismatch"},
    {"mismatched end tag", "<a><b></a>", 8, "Start-end tags mismatch"},
    {"offsets count the byte-order mark", "\xEF\xBB\xBF<a><b></a>", 11, "Start-end tags mismatch"},
    {"no element", "just text", 9, "No document element found"},
    {"only a byte-order mark", "\xEF\xBB\xBF", 3, "No document element found"},
    {"two top-level elements", "<a/><a/>", 4, "more than one top-level element"},
    {"bytes that are not UTF-8, no declaration", "<a>\xB7\xA7\xC3\xC5</a>", -1, "invalid UTF-8"},
    {"NUL byte", "<a>x\0y</a>"s, 4, "NUL character"},
    {"NUL byte after the element", "<a/>\0<a/>"s, 4, "NUL character"},
    {"reference to NUL", "<a>x&#0;y</a>", 4, "reference to a character XML does not allow"},
    {"reference to NUL in hex", "<a x='&#x0000;'/>", 6, "reference to a character XML does not allow"},
    {"reference to a control character", "<a>&#1;</a>", 3, "reference to a character XML does not allow"},
    {"reference to a surrogate", "<a>&#xD800;</a>", 3, "reference to a character XML does not allow"},
    {"reference to U+FFFE", "<a>&#xFFFE;</a>", 3, "reference to a character XML does not allow"},
    {"reference past U+10FFFF", "<a>&#x110000;</a>", 3, "reference to a character XML does not allow"},
    {"reference overflowing", "<a>&#99999999999999999999999;</a>", 3, "reference to a character XML does not allow"},
    {"unknown encoding", "<?xml version='1.0' encoding='X-NO-SUCH'?><a/>", -1, "bytes the encoding cannot decode, or an unknown encoding"},
    {"empty encoding name", "<?xml version='1.0' encoding=''?><a/>", 0, "malformed encoding declaration"},
    {"encoding with an iconv option", "<?xml version='1.0' encoding='GBK//IGNORE'?><a/>", 0, "malformed encoding declaration"},
    {"bytes invalid in the declared GBK", "<?xml version='1.0' encoding='GBK'?><a>\x81\x20</a>", -1, "bytes the encoding cannot decode, or an unknown encoding"},
    {"UTF-16 cut in a character", "\xFF\xFE<\0a\0/\0>\0\x3D"s, -1, "bytes the encoding cannot decode, or an unknown encoding"},
    {"DOCTYPE not closed", "<!DOCTYPE a [<!ENTITY e 'x'><a/>", 28, "Error parsing document type declaration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    EXPECT_FALSE(LoadText(xml, c.bytes));
    // Starts at 0 while 1 is expected, so the check also proves that the report wrote it.
    int code = 0;
    LONGLONG offset = 0;
    CString why;
    EXPECT_STREQ(CJMXml::GetLastReport(&code, &offset, &why), "Load.load");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(offset, c.offset);
    EXPECT_STREQ(why, c.why);
    // The same, as the load error its caller reports.
    EXPECT_EQ(GetLastLoadError().m_kind, CLoadError::xmlError);
    EXPECT_EQ(GetLastLoadError().m_nOffset, c.offset);
    // Nothing of a refused document can be reached, not even the complete first element of
    // \"<a/><a/>\".
    EXPECT_TRUE(xml.SelectNodes("a").IsNull());
  }
}

// Decoding happens for numeric references and the five predefined entities; other references stay
// as text. The CDATA and comment case holds \"&#0;\", which is refused in ordinary text but is
// plain characters in those two places; the comment adds nothing to the joined text. Trimming
// works on the ends of the result, so the tab from \"&#9;\" survives before the full stop.
TEST(JMXml, ReadsReferencesAndEntitiesAsWritten)
{
  struct Case { const char* name; const char* doc; const char* text; } cases[] = {
    {"character references decoded", "<a>&#x41;&#66;&#20013;&#x1F600;&#9;.</a>", "AB中😀\t."},
    {"predefined entities decoded", "<a>&lt;&gt;&amp;&quot;&apos;</a>", "<>&\"'"},
    {"undeclared entity kept", "<a>&nbsp;x</a>", "&nbsp;x"},
    {"declared entity not expanded", "<!DOCTYPE a [<!ENTITY e 'zz'>]><a>&e;</a>", "&e;"},
    {"reference without ; kept", "<a>&#65 b</a>", "&#65 b"},
    {"no references inside CDATA", "<a><!-- &#0; --><![CDATA[&#0;]]></a>", "&#0;"},
    {"white space trimmed at both ends", "<a>\n  x  y \r\n</a>", "x  y"},
    {"descendants joined, indentation dropped", "<a>\n <b>1</b>\n <c><d>2</d></c>\n</a>", "12"},
    {"inner spaces of mixed text kept", "<a>x <b>y</b> z</a>", "x y z"},
    {"line ends read as LF", "<a>1\r\n2\r3</a>", "1\n2\n3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    ASSERT_TRUE(LoadText(xml, c.doc));
    EXPECT_STREQ(xml.GetNodeString("a", "default"), c.text);
  }
}

TEST(JMXml, NestedAndExternalEntitiesAreNeitherExpandedNorFetched)
{
  CJMXml xml;
  ASSERT_TRUE(xml.LoadFile(DataPath("nested_entities.xml").c_str()));
  CJMXmlNode root = xml.SelectNodes("lolz");
  // The reference itself comes back, in element text and in an attribute alike, so nested
  // declarations cannot multiply the size of what is read.
  EXPECT_STREQ(root.GetText(), "&lol9;");
  EXPECT_STREQ(root.GetAttributes().GetAttrString("a", ""), "&lol9;");

  // secret.txt lies beside the file; the entity and the DTD name it, and a web address.
  ASSERT_TRUE(xml.LoadFile(DataPath("external_entity.xml").c_str()));
  EXPECT_STREQ(xml.GetNodeString("svg", ""), "&xxe;");
  // The unexpanded reference is a single child; nothing from the named file has been put in its
  // place.
  EXPECT_EQ(xml.SelectNodes("svg").GetChildNodes().GetCount(), 1);
}

// The order of precedence shows in pairs of cases. A UTF-8 mark beats a GBK declaration, and a
// declaration of UTF-16 is passed over when the bytes are plainly 8-bit. A gb2312 label is read as
// the larger GBK set, so a character outside gb2312 still comes through.
TEST(JMXml, DeclaredEncodingsBecomeUtf8)
{
  struct Case { const char* name; std::string bytes; const char* text; } cases[] = {
    {"GBK file", testenv::ReadFile(DataPath("gbk.svg")), "阀门"},
    {"GB18030 file, beyond GBK", testenv::ReadFile(DataPath("gb18030.svg")), "阀门😀"},
    {"lower-case gbk", "<?xml version='1.0' encoding=\"gbk\" ?><svg>\xB7\xA7\xC3\xC5</svg>", "阀门"},
    {"gb2312 label with a GBK-only character", "<?xml version='1.0' encoding='gb2312'?><svg>\x82\x83</svg>", "們"},
    {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?><svg>caf\xE9</svg>", "café"},
    {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<svg>阀门</svg>", "阀门"},
    {"UTF-8 mark wins over a declaration", "\xEF\xBB\xBF<?xml version='1.0' encoding='GBK'?><svg>阀门</svg>", "阀门"},
    {"UTF-16LE with byte-order mark", Utf16("UTF-16LE", "\xEF\xBB\xBF<svg>阀门</svg>"), "阀门"},
    {"UTF-16BE without mark", Utf16("UTF-16BE", "<?xml version='1.0' encoding='UTF-16'?><svg>阀门</svg>"), "阀门"},
    {"UTF-32LE with byte-order mark", Utf16("UTF-32LE", "\xEF\xBB\xBF<svg>阀门</svg>"), "阀门"},
    {"UTF-16 declared over 8-bit bytes", "<?xml version='1.0' encoding='UTF-16'?><svg>阀门</svg>", "阀门"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    ASSERT_TRUE(LoadText(xml, c.bytes));
    CJMXmlNode svg = xml.SelectNodes("svg");
    // Has to stop the test: without a root the text checks below would only repeat the same
    // failure.
    ASSERT_EQ(svg.GetCount(), 1);
    CString text = svg.GetText();
    // Some documents carry the text directly in the root; the child lookup is the fallback for a
    // root that yields none.
    if (text.IsEmpty())
      text = svg.SelectSingleNode("text").GetText();
    EXPECT_STREQ(text, c.text);
  }
  // Attribute values are converted too.
  CJMXml xml;
  ASSERT_TRUE(xml.LoadFile(DataPath("gbk.svg").c_str()));
  EXPECT_STREQ(xml.SelectNodes("svg").SelectSingleNode("text").GetAttributes().GetAttrString("font-family", ""),
               "新宋体");
}

// The expression is compared with the root's qualified name as a plain string. That is why a path,
// a wildcard or a missing prefix finds nothing, while a default namespace, which leaves the name
// itself unprefixed, makes no difference.
TEST(JMXml, RootFoundByTheNameAsWritten)
{
  const std::string svgFile = testenv::ReadFile(DataPath("svg_default_ns.svg"));
  const char* prefixed = "<svg:svg xmlns:svg='http://www.w3.org/2000/svg'><svg:rect/></svg:svg>";
  struct Case { const char* name; std::string doc; const char* expression; int count; } cases[] = {
    {"default namespace", svgFile, "svg", 1},
    {"prefix not dropped", prefixed, "svg", 0},
    {"prefixed name", prefixed, "svg:svg", 1},
    {"another root", "<html><svg/></html>", "svg", 0},
    {"case matters", "<SVG/>", "svg", 0},
    {"path", svgFile, "/svg", 0},
    {"descendant path", "<html><svg/></html>", "//svg", 0},
    {"wildcard", svgFile, "*", 0},
    {"empty expression", svgFile, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    ASSERT_TRUE(LoadText(xml, c.doc));
    CJMXmlNode roots = xml.SelectNodes(c.expression);
    EXPECT_EQ(roots.GetCount(), c.count);
    EXPECT_EQ(roots.IsNull(), c.count == 0);  // never a wrapper holding an empty list
  }
  CJMXml xml;
  ASSERT_TRUE(LoadText(xml, prefixed));
  // Below the root the prefix belongs to the name in the same way.
  EXPECT_EQ(xml.SelectNodes("svg:svg").SelectNodes("svg:rect").GetCount(), 1);
}

TEST(JMXml, ReloadReplacesContentWhileOldWrappersKeepTheirs)
{
  // Declared outside the block so that it outlives the document it was selected from.
  CJMXmlNode first;
  {
    CJMXml xml;
    ASSERT_TRUE(LoadText(xml, "<svg><t>first</t><old/></svg>"));
    first = xml.SelectNodes("svg");
    ASSERT_TRUE(LoadText(xml, "<svg><t>second</t></svg>"));
    CJMXmlNode second = xml.SelectNodes("svg");
    EXPECT_STREQ(second.GetText(), "second");
    EXPECT_TRUE(second.SelectNodes("old").IsNull());
    // A failed reload empties the document, yet the wrapper taken from the second load still reads
    // its own tree.
    EXPECT_FALSE(LoadText(xml, "<svg>"));
    EXPECT_TRUE(xml.SelectNodes("svg").IsNull());
    EXPECT_STREQ(second.GetText(), "second");
  }
  // The document object is gone; its first tree lives on in the wrapper.
  EXPECT_STREQ(first.GetText(), "first");
  EXPECT_EQ(first.SelectNodes("old").GetCount(), 1);
}

// A wrapper holds either a list or a lone node. Reading text, attributes or a value from a list
// acts on its first item and moves nothing, so repeated reads and copies agree.
TEST(JMXmlNode, CountsItemsAndTheCurrentNodeRule)
{
  CJMXml xml;
  ASSERT_TRUE(LoadText(xml, "<r><i n='0'>a</i><i n='1'>b</i><i n='2'>c</i><e/></r>"));
  CJMXmlNode list = xml.SelectNodes("r").SelectNodes("i");
  ASSERT_EQ(list.GetCount(), 3);
  const char* texts[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CJMXmlNode item = list.GetItem(i);
    EXPECT_STREQ(item.GetText(), texts[i]);
    // A lone node counts as 1 although it has no item 0, so a loop over GetItem must not take its
    // count for a list length.
    EXPECT_EQ(item.GetCount(), 1);
    EXPECT_TRUE(item.GetItem(0).IsNull());  // a lone node has no items
  }
  // An index past either end gives a null wrapper, whose further calls return empty results.
  EXPECT_TRUE(list.GetItem(3).IsNull());
  EXPECT_TRUE(list.GetItem(-1).IsNull());
  // The list's own node is its first item, every time, and for every copy.
  EXPECT_STREQ(list.GetText(), "a");
  EXPECT_STREQ(list.GetText(), "a");
  CJMXmlNode copy = list;
  EXPECT_STREQ(copy.GetAttributes().GetAttrString("n", ""), "0");
  EXPECT_STREQ(copy.GetNodeValString("", ""), "a");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.GetItem(2).GetText(), "c");

  // An element without children: a wrapper holding an empty list, not a null one.
  CJMXmlNode none = xml.SelectNodes("r").SelectSingleNode("e").GetChildNodes();
  EXPECT_FALSE(none.IsNull());
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_TRUE(none.GetItem(0).IsNull());
  EXPECT_STREQ(none.GetText(), "");
  EXPECT_STREQ(none.GetNodeName(), "");
  // Asking an empty list for children has no first item to start from, so the answer is a null
  // wrapper and not another empty list.
  EXPECT_TRUE(none.GetChildNodes().IsNull());

  // A default-constructed wrapper answers like a failed selection, which lets callers chain calls
  // without testing each step.
  CJMXmlNode empty;
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_TRUE(empty.GetItem(0).IsNull());
  EXPECT_TRUE(empty.GetChildNodes().IsNull());
  EXPECT_TRUE(empty.SelectNodes("i").IsNull());
  EXPECT_TRUE(empty.SelectSingleNode("i").IsNull());
  EXPECT_STREQ(empty.GetText(), "");
}

TEST(JMXmlNode, ChildNodesAndSelections)
{
  CJMXml xml;
  ASSERT_TRUE(xml.LoadFile(DataPath("svg_default_ns.svg").c_str()));
  CJMXmlNode svg = xml.SelectNodes("svg");
  CJMXmlNode children = svg.GetChildNodes();
  const char* names[] = {"#comment", "style", "defs", "rect", "use", "text"};  // no indentation nodes
  // Asserted before the loop, since the names are matched by position.
  ASSERT_EQ(children.GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(children.GetItem(i).GetNodeName(), names[i]);
  }
  EXPECT_STREQ(children.GetItem(0).GetText(), "a valve");
  CJMXmlNode styleChildren = children.GetItem(1).GetChildNodes();
  ASSERT_EQ(styleChildren.GetCount(), 1);
  // The name is asked of the list and comes from its first item, here the only one.
  EXPECT_STREQ(styleChildren.GetNodeName(), "#cdata-section");
  EXPECT_STREQ(svg.GetNodeValString("style", ""), ".a { fill: red; }");
  CJMXmlNode textRun = children.GetItem(5).GetChildNodes();
  EXPECT_STREQ(textRun.GetNodeName(), "#text");
  EXPECT_STREQ(textRun.GetText(), "阀门 & 管道");
  // A text node has no attributes, so the reader falls back to the default.
  EXPECT_STREQ(textRun.GetAttributes().GetAttrString("x", "none"), "none");

  CJMXmlNode defs = svg.SelectSingleNode("defs");
  CJMXmlNode stops = defs.SelectSingleNode("linearGradient").SelectNodes("stop");
  EXPECT_EQ(stops.GetCount(), 3);
  EXPECT_STREQ(stops.GetItem(1).GetAttributes().GetAttrString("offset", ""), "0.5");
  EXPECT_TRUE(defs.SelectSingleNode("radialGradient").SelectNodes("stop").IsNull());
  EXPECT_TRUE(svg.SelectNodes("stop").IsNull());  // children only, not descendants

  // The joined text of everything below the root.
  CJMXml two;
  ASSERT_TRUE(LoadText(two, "<svg>\n  <g>a</g>\n  <g>b</g>\n</svg>"));
  // The line breaks and indentation between the two groups are dropped, so the parts join without
  // a gap.
  EXPECT_STREQ(two.GetNodeString("svg", ""), "ab");
  EXPECT_STREQ(two.GetNodeString("html", "none"), "none");
}

TEST(JMXmlNode, GetNodeValReportsOnlyWhatIsMissingBelowANode)
{
  CJMXml xml;
  ASSERT_TRUE(LoadText(xml, "<r><x> 5 </x><y/></r>"));
  CJMXmlNode r = xml.SelectNodes("r");
  struct Case { const char* name; const char* expression; BOOL ok; const char* value; const char* report; } cases[] = {
    {"the node itself", "", TRUE, "5", ""},
    {"null expression", nullptr, TRUE, "5", ""},
    {"a child", "x", TRUE, "5", ""},
    {"an empty child", "y", TRUE, "", ""},
    {"no such child", "z", FALSE, "", "CJMXmlNode::GetNodeVal.Can't find NamedItem ."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The report outlives the case that caused it; without clearing, an earlier message could
    // stand where a case expects none.
    CJMXml::ClearLastReport();
    CString value("stale");
    // An existing but empty child succeeds with an empty value, while a missing one fails. In both
    // cases \"stale\" must be gone.
    EXPECT_EQ(r.GetNodeVal(c.expression, &value), c.ok);
    EXPECT_STREQ(value, c.value);
    EXPECT_STREQ(CJMXml::GetLastReport(), c.report);
  }
  // The default stands in for a missing node only: y exists and is empty, so its empty text wins.
  EXPECT_STREQ(r.GetNodeValString("y", "default"), "");
  EXPECT_STREQ(r.GetNodeValString("z", "default"), "default");
  // Missing things are not failures: nothing reported.
  CJMXml::ClearLastReport();
  CString value("stale");
  // A null wrapper clears the output and returns FALSE like a missing child, but leaves no report.
  EXPECT_FALSE(CJMXmlNode().GetNodeVal("x", &value));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_STREQ(CJMXmlNode().GetNodeValString("x", "default"), "default");
  EXPECT_FALSE(r.GetAttributes().GetNodeVal("missing", &value));
  EXPECT_STREQ(CJMXml::GetLastReport(), "");
}

TEST(JMXmlAttributes, ExactQualifiedNamesAndDefaults)
{
  CJMXml xml;
  ASSERT_TRUE(xml.LoadFile(DataPath("svg_default_ns.svg").c_str()));
  CJMXmlNode svg = xml.SelectNodes("svg");
  CJMXmlAttributes use = svg.SelectSingleNode("use").GetAttributes();
  CJMXmlAttributes rect = svg.SelectSingleNode("rect").GetAttributes();
  CJMXmlAttributes root = svg.GetAttributes();
  // The table holds references. The temporary in the last row lives as long as the table, because
  // it is bound to a reference member in brace initialisation of an aggregate.
  struct Case { const char* name; const CJMXmlAttributes& attrs; const char* attr; const char* dflt; const char* want; } cases[] = {
    {"qualified name", use, "xlink:href", "", "#g1"},
    {"local name alone does not match", use, "href", "", ""},
    {"name without colon", use, "xlinkhref", "", "bare"},
    {"present but empty", rect, "stroke", "(absent)", ""},
    {"missing takes the default", rect, "fill", "(absent)", "(absent)"},
    {"case matters", rect, "WIDTH", "none", "none"},
    {"namespace declaration", root, "xmlns", "", "http://www.w3.org/2000/svg"},
    {"empty wrapper", CJMXmlAttributes(), "width", "objectBoundingBox", "objectBoundingBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.attrs.GetAttrString(c.attr, c.dflt), c.want);
  }
  EXPECT_EQ(rect.GetAttrInt("width", -7), 50);
  // Three outcomes side by side: a number is read, a present but empty attribute counts as 0, and
  // an absent one gives the default.
  EXPECT_EQ(rect.GetAttrInt("stroke", -7), 0);
  EXPECT_EQ(rect.GetAttrInt("fill", -7), -7);
}

// Whole numbers round half away from zero, but a value that is not zero never becomes 0: 0.4 gives
// 1 and -0.4 gives -1. Beyond the int range the result is held at INT_MAX or INT_MIN. Text that is
// no finite number gives 0 and not the default. Each type has its own range: 1e39 is a valid
// double, too large for a float, which then reads 0, and is clamped as an int.
TEST(JMXmlNode, NumericReaders)
{
  struct Case { const char* name; const char* text; double d; float f; int n; } cases[] = {
    {"integer", "12", 12.0, 12.0f, 12},
    {"leading blanks", " \t3.5", 3.5, 3.5f, 4},
    {"half rounds away from zero", "2.5", 2.5, 2.5f, 3},
    {"negative half", "-2.5", -2.5, -2.5f, -3},
    {"small positive counts as 1", "0.4", 0.4, 0.4f, 1},
    {"small negative counts as -1", "-0.4", -0.4, -0.4f, -1},
    {"zero", "0", 0.0, 0.0f, 0},
    {"number then unit", "12px", 12.0, 12.0f, 12},
    {"hex by the C rules", "0x10", 16.0, 16.0f, 16},
    {"no number", "abc", 0.0, 0.0f, 0},
    {"empty", "", 0.0, 0.0f, 0},
    {"overflow", "1e999", 0.0, 0.0f, 0},
    {"nan", "nan", 0.0, 0.0f, 0},
    {"infinity", "-inf", 0.0, 0.0f, 0},
    {"past the int range", "1e10", 1e10, 1e10f, INT_MAX},
    {"below the int range", "-1e10", -1e10, -1e10f, INT_MIN},
    {"past the float range", "1e39", 1e39, 0.0f, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CJMXml xml;
    // The same text goes into an attribute and an element, so both integer readers have to agree
    // on it.
    ASSERT_TRUE(LoadText(xml, std::string("<r v='") + c.text + "'><v>" + c.text + "</v></r>"));
    CJMXmlNode r = xml.SelectNodes("r");
    // The defaults 7.5 and 7 match no expected value in the table, so a reader that fell back by
    // mistake would be noticed.
    EXPECT_DOUBLE_EQ(r.GetNodeValDouble("v", 7.5), c.d);
    EXPECT_FLOAT_EQ(r.GetNodeValFloat("v", 7.5f), c.f);
    EXPECT_EQ(r.GetNodeValInt("v", 7), c.n);
    EXPECT_EQ(r.GetAttributes().GetAttrInt("v", 7), c.n);
    // A missing node gives the default.
    EXPECT_DOUBLE_EQ(r.GetNodeValDouble("w", 7.5), 7.5);
    EXPECT_FLOAT_EQ(r.GetNodeValFloat("w", 7.5f), 7.5f);
    EXPECT_EQ(r.GetNodeValInt("w", 7), 7);
  }
}

// Nests 200000 elements around four characters, about 1.4 million bytes. Code that called itself
// once per level could exhaust the stack while parsing, while joining the text or, when xml goes
// out of scope, while freeing the tree.
TEST(JMXml, DeepNestingNeitherOverflowsNorLoses)
{
  constexpr int kDepth = 200000;
  std::string doc;
  for (int i = 0; i < kDepth; ++i)
    doc += "<g>";
  doc += "deep";
  for (int i = 0; i < kDepth; ++i)
    doc += "</g>";
  CJMXml xml;
  ASSERT_TRUE(LoadText(xml, doc));
  // The text is at the innermost level, so finding it shows that no depth limit cut the tree
  // short.
  EXPECT_STREQ(xml.GetNodeString("g", ""), "deep");
}

} // namespace
