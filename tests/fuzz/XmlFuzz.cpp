// XmlFuzz.cpp: loads any bytes as an XML document and walks everything the SVG readers and
// the drawing import can reach, also through wrappers that outlive a reload.

#include "common/JMXml.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

unsigned Walk(CJMXmlNode start)
{
  unsigned sum = 0;
  std::vector<CJMXmlNode> pending{start};
  int budget = 5000;  // GetText costs a subtree each; keep one input fast
  while (!pending.empty() && budget-- > 0) {
    CJMXmlNode node = pending.back();
    pending.pop_back();
    sum += static_cast<unsigned>(node.GetNodeName().GetLength() + node.GetText().GetLength());
    CJMXmlAttributes attrs = node.GetAttributes();
    sum += static_cast<unsigned>(attrs.GetAttrString("xlink:href", "").GetLength());
    sum += static_cast<unsigned>(attrs.GetAttrInt("width", 0));
    sum += static_cast<unsigned>(node.GetNodeValString("style", "").GetLength());
    sum += static_cast<unsigned>(node.GetNodeValInt("x", 0) + static_cast<int>(node.GetNodeValFloat("y", 0.0f)));
    sum += static_cast<unsigned>(node.GetNodeValDouble("", 0.0) != 0.0);
    sum += static_cast<unsigned>(node.SelectNodes("stop").GetCount() + node.SelectSingleNode("g").IsNull());
    CJMXmlNode children = node.GetChildNodes();
    int n = children.GetCount();
    sum += static_cast<unsigned>(children.GetItem(n).IsNull() + children.GetItem(-1).IsNull());
    for (int i = 0; i < n; ++i)
      pending.push_back(children.GetItem(i));
  }
  return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > INT_MAX)
    return 0;
  std::vector<CJMXmlNode> roots;
  {
    CJMXml xml;
    xml.LoadBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size));
    (void)xml.GetNodeString("svg", "");
    for (const char* name : {"svg", "a", "r", "lolz", "VisioDocument"})
      roots.push_back(xml.SelectNodes(name));
    // The roots must stay readable after a reload and after the document is gone.
    xml.LoadBuffer("<svg/>", 6);
  }
  volatile unsigned sink = 0;
  for (const CJMXmlNode& root : roots)
    sink = sink + Walk(root.GetItem(0)) + Walk(root);
  return 0;
}
