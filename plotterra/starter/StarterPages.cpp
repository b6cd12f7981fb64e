// StarterPages.cpp: writes the toolbox pages shipped with Plotterra into a Shapes folder and
// lists them in its index.dat. One item for every type the model's factory makes, taken from
// the factory's own table, so a new shape type reaches the toolbox with its factory row.
//
//   plotterra_starter_pages FOLDER
//
// Index lines already in FOLDER/index.dat are kept (pages the user saved in a build tree's
// Shapes folder stay listed); a starter page gets a line only when none names it.

#include "plotterra/MyExtDataModel.h"
#include "plotterra/ToolBoxIndex.h"

#include "platform/DC.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "render/NewVisualProxy.h"
#include "vediagram/VEDrawShape.h"
#include "vediagram/VEGlobal.h"
#include "vediagram/VEToolBox.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Fontconfig keeps its caches for the life of the process and stores their pointers as
// offsets, which LeakSanitizer cannot follow; in a sanitizer build that is not a leak.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}

namespace {

constexpr int kIcon = CVEToolBoxItem::kIconSize;

/// A new shape of the type as the factory makes it for a drop at the point; null when it
/// makes none.
CVEDrawShape* NewDropped(CMyExtDataModel& model, UINT nType, CPoint pt)
{
  CRect drop(pt, pt);
  return model.DoCreateShapeByType(nType, drop, CString(), nullptr);
}

/// The item's icon: a new shape of the type, as the factory makes it for a drop, drawn at its
/// own size once on white and once on black, then shrunk by averaging blocks of pixels. The
/// two drawings give each pixel's coverage, so the icon is transparent around the shape.
std::vector<DWORD> MakeIcon(CMyExtDataModel& model, UINT nType)
{
  CVEDrawShape* pProbe = NewDropped(model, nType, CPoint(0, 0));
  if (!pProbe)
    return {};
  const CRect snap = pProbe->GetSnapRect();
  pProbe->Release();
  const int nInner = kIcon - 2;
  const int nBlock = std::max({snap.Width(), snap.Height(), nInner}) / nInner + 1;
  const int nSide = nBlock * nInner;
  CVEDrawShape* pShape = NewDropped(model, nType, CPoint(nSide / 2, nSide / 2));
  CImageDC onWhite(nSide, nSide, RGB(255, 255, 255));
  CImageDC onBlack(nSide, nSide, RGB(0, 0, 0));
  pShape->OnDraw(&onWhite);
  pShape->OnDraw(&onBlack);
  pShape->Release();

  std::vector<DWORD> icon(CVEToolBoxItem::kIconPixels, 0);
  const int nArea = nBlock * nBlock;
  for (int y = 0; y < nInner; ++y)
    for (int x = 0; x < nInner; ++x) {
      int w[3] = {}, b[3] = {};
      for (int dy = 0; dy < nBlock; ++dy)
        for (int dx = 0; dx < nBlock; ++dx) {
          const COLORREF cw = onWhite.GetPixel(x * nBlock + dx, y * nBlock + dy);
          const COLORREF cb = onBlack.GetPixel(x * nBlock + dx, y * nBlock + dy);
          w[0] += GetRValue(cw), w[1] += GetGValue(cw), w[2] += GetBValue(cw);
          b[0] += GetRValue(cb), b[1] += GetGValue(cb), b[2] += GetBValue(cb);
        }
      const int spread = std::max({w[0] - b[0], w[1] - b[1], w[2] - b[2]}) / nArea;
      const int a = std::clamp(255 - spread, 0, 255);
      auto straight = [&](int c) { return a ? static_cast<DWORD>(std::min(255, c * 255 / (nArea * a))) : 0u; };
      icon[static_cast<size_t>((y + 1) * kIcon + x + 1)] =
          static_cast<DWORD>(a) << 24 | straight(b[0]) << 16 | straight(b[1]) << 8 | straight(b[2]);
    }
  return icon;
}

/// The starter pages in the order their first type comes in the factory's table.
std::vector<std::unique_ptr<CVEToolBoxPage>> BuildStarterPages()
{
  std::vector<std::unique_ptr<CVEToolBoxPage>> pages;
  CMyExtDataModel model;
  for (const CMyExtDataModel::FactoryType& type : CMyExtDataModel::GetFactoryTypes()) {
    CVEToolBoxPage* pPage = nullptr;
    for (const auto& p : pages)
      if (p->GetObjectCaption() == type.pszToolPage)
        pPage = p.get();
    if (!pPage)
      pPage = pages.emplace_back(std::make_unique<CVEToolBoxPage>(type.pszToolPage)).get();
    auto* pItem = new CVEToolBoxItem(type.nType, type.pszToolCaption);
    const std::vector<DWORD> icon = MakeIcon(model, type.nType);
    if (!icon.empty())
      pItem->SetIconPixels(icon.data());
    pPage->AddItem(pItem);
  }
  return pages;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // The shapes draw through the program's own proxy, as they do in its views.
  int nGui = 1;
  if (!VEInit(RUNTIME_CLASS(CNewVisualProxy), nGui)) {
    std::fprintf(stderr, "%s: the diagram library did not start\n", argv[0]);
    return 1;
  }
  const CString folder(argv[1]);
  if (!EnsureFolder(folder)) {
    std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
    return 1;
  }
  const CString indexPath = folder + "/index.dat";
  std::string bytes;
  if (std::ifstream in(indexPath.GetString(), std::ios::binary); in)
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  CToolBoxIndex index = CToolBoxIndex::FromBytes(bytes);

  for (const auto& pPage : BuildStarterPages()) {
    const CString fileName = pPage->GetObjectCaption() + ".trs";
    CString error;
    if (!pPage->SaveDocument(folder + "/" + fileName, &error)) {
      std::fprintf(stderr, "%s: %s/%s: %s\n", argv[0], argv[1], fileName.GetString(), error.GetString());
      return 1;
    }
    index.ApplyOpen(fileName, [&](const CString& name) { return name == fileName; });
  }
  CFileException fault;
  if (!ReplaceFileContents(indexPath, index.ToBytes(), &fault)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], indexPath.GetString(), fault.GetErrorMessage().GetString());
    return 1;
  }
  return 0;
}
