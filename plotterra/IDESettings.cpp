// IDESettings.cpp: the IDE settings of CPlotterraApp under
// HKEY_CURRENT_USER\Software\Quintora Software\Plotterra\IDE.

#include "plotterra/PlotterraApp.h"

#include "common/RegistryKeyHolder.h"
#include "vediagram/VEGlobal.h"

namespace {

// Carries the IDE switches and port defaults between the registry and their two holders: the
// application's own members and the shared gfxData. Loading lays stored values over what the
// fields already hold, so the fields need their defaults before it runs. Saving writes the current
// fields back under the same names and sets the marker nTest0 to 1, which makes the next load read
// them. A new setting therefore needs a line in both functions, with the same name and field.
constexpr const char* kIDEKey = "Software\\Quintora Software\\Plotterra\\IDE";

/// A stored switch: on only for exactly 1.
int Switch(DWORD v) { return v == 1 ? TRUE : FALSE; }

}  // namespace

void CPlotterraApp::LoadIDESettings()
{
  // Stays 0 when the key cannot be opened, so that case takes the same path as a first start.
  DWORD dwMarker = 0;
  {
    // The block ends this holder's lifetime before SaveIDESettings makes its own holder for the
    // same key.
    CRegistryKeyHolder key;
    if (key.Create(HKEY_CURRENT_USER, kIDEKey, KEY_READ)) {
      key.QueryDWordValue("nTest0", &dwMarker);
      if (dwMarker == 1) {
        // A value that is missing or of another type leaves its setting as it is.
        DWORD v = 0;
        // All reads share v, so it counts only after a successful read. If nSetVal3 is missing, v
        // may still hold the number of nSetVal2; the test in front of each assignment keeps it out
        // of m_nSetVal3.
        auto read = [&](const char* pszName) { return key.QueryDWordValue(pszName, &v); };
        if (read("nSetVal0")) m_nSetVal0 = Switch(v);
        if (read("nSetVal1")) m_nSetVal1 = Switch(v);
        if (read("nSetVal2")) m_nSetVal2 = Switch(v);
        if (read("nSetVal3")) m_nSetVal3 = Switch(v);
        if (read("nSetVal4")) m_nSetVal4 = Switch(v);
        if (read("nSetVal5")) m_nSetVal5 = Switch(v);
        if (read("nSetVal6")) m_nSetVal6 = Switch(v);
        if (read("nSetVal7")) m_nSetVal7 = Switch(v);
        if (read("nSetVal8")) m_nSetVal8 = Switch(v);
        if (read("nSetVal9")) m_nSetVal9 = Switch(v);
        if (read("nSetVal10")) gfxData.m_bOption10 = Switch(v);
        if (read("nSetVal11")) gfxData.m_bOption11 = Switch(v);
        if (read("nSetVal12")) gfxData.m_bSnapSwitch = Switch(v);
        if (read("nSetVal13")) gfxData.m_bOption13 = Switch(v);
        if (read("nSetVal14")) gfxData.m_bOption14 = Switch(v);
        if (read("nSetVal15")) gfxData.m_bOption15 = Switch(v);
        read("nSetVal16");  // never written; dropped
        // The port values keep their full number instead of becoming a switch. A stored 0xFFFFFFFF
        // arrives as -1, the reverse of the cast in SaveIDESettings.
        if (read("nSetVal17")) gfxData.m_nDefPortHeight = static_cast<int>(v);
        if (read("nSetVal18")) gfxData.m_nDefPortWidth = static_cast<int>(v);
        if (read("nSetVal19")) gfxData.m_nDefPortType = static_cast<int>(v);
        if (read("nSetVal20")) gfxData.m_nDefPortSide = static_cast<int>(v);
        if (read("nSetVal21")) gfxData.m_nApplyDefPort = static_cast<int>(v);
        if (read("nSetVal22")) gfxData.m_nOption22 = static_cast<int>(v);
        if (read("nSetVal23")) m_nSetVal23 = Switch(v);
        if (read("nSetVal24")) m_nSetVal24 = Switch(v);
        // The snap switch once more; read last, so it decides.
        if (read("nSetVal25")) gfxData.m_bSnapSwitch = Switch(v);
        if (read("nSetVal26")) m_nSetVal26 = Switch(v);
        if (read("nSetVal27")) m_nSetVal27 = Switch(v);
        if (read("nSetVal28")) m_nSetVal28 = Switch(v);
        CString unused;
        key.QueryCStringValue("nSetVal29", unused);  // never written; dropped
        if (read("nSetVal30")) m_nSetVal30 = Switch(v);
      }
    }
  }
  // First start (or a marker of 0): the defaults are written at once. Another marker makes
  // the start-up neither load nor save.
  if (dwMarker == 0)
    SaveIDESettings();
}

// Writes the whole set each time, changed or not. When the key cannot be opened for writing it
// returns silently and the fields keep their values.
void CPlotterraApp::SaveIDESettings()
{
  CRegistryKeyHolder key;
  if (!key.Create(HKEY_CURRENT_USER, kIDEKey, KEY_WRITE))
    return;
  auto put = [&](const char* pszName, int nValue) { key.SetDWordValue(pszName, static_cast<DWORD>(nValue)); };
  put("nTest0", 1);
  put("nSetVal0", m_nSetVal0);
  put("nSetVal1", m_nSetVal1);
  put("nSetVal2", m_nSetVal2);
  put("nSetVal3", m_nSetVal3);
  put("nSetVal4", m_nSetVal4);
  put("nSetVal5", m_nSetVal5);
  put("nSetVal6", m_nSetVal6);
  put("nSetVal7", m_nSetVal7);
  put("nSetVal8", m_nSetVal8);
  put("nSetVal9", m_nSetVal9);
  put("nSetVal10", gfxData.m_bOption10);
  put("nSetVal11", gfxData.m_bOption11);
  put("nSetVal12", gfxData.m_bSnapSwitch);
  put("nSetVal13", gfxData.m_bOption13);
  put("nSetVal14", gfxData.m_bOption14);
  put("nSetVal15", gfxData.m_bOption15);
  // The numbering jumps over 16, and later over 29, so that the remaining names still match the
  // reads in LoadIDESettings.
  put("nSetVal17", gfxData.m_nDefPortHeight);
  put("nSetVal18", gfxData.m_nDefPortWidth);
  put("nSetVal19", gfxData.m_nDefPortType);
  put("nSetVal20", gfxData.m_nDefPortSide);
  put("nSetVal21", gfxData.m_nApplyDefPort);
  put("nSetVal22", gfxData.m_nOption22);
  put("nSetVal23", m_nSetVal23);
  put("nSetVal24", m_nSetVal24);
  // Same field as nSetVal12. Both names must be written: a stale nSetVal25 would override
  // nSetVal12 at the next load.
  put("nSetVal25", gfxData.m_bSnapSwitch);
  put("nSetVal26", m_nSetVal26);
  put("nSetVal27", m_nSetVal27);
  put("nSetVal28", m_nSetVal28);
  put("nSetVal30", m_nSetVal30);
}
