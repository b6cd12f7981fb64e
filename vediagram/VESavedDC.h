#pragma once
// VESavedDC.h: keeps a DC's whole state for a scope, so drawing code may change it freely.

#include "platform/DC.h"

/// Saves the DC's state on construction and restores it when the scope ends (nothing to
/// restore when the DC could not save).
class CVESavedDC
{
public:
  explicit CVESavedDC(CDC* pDC) : m_pDC(pDC), m_nLevel(pDC->SaveDC()) {}
  ~CVESavedDC()
  {
    if (m_nLevel)
      m_pDC->RestoreDC(m_nLevel);
  }
  CVESavedDC(const CVESavedDC&) = delete;
  CVESavedDC& operator=(const CVESavedDC&) = delete;

private:
  CDC* m_pDC;
  int m_nLevel;
};
