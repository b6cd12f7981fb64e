#pragma once
// VEDropData.h: the data of an in-process drag (a toolbox item dragged onto a drawing view)
// and the drop effects, as the views' drop hooks take them.

#include "platform/Geometry.h"
#include "platform/Types.h"

class CVEToolBoxItem;

/// What a drop does; DROPEFFECT_NONE refuses it.
using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;

/// The dragged data. Drags never leave the process, so the data is the toolbox item itself
/// (not owned; the toolbox keeps it alive for the whole drag).
class COleDataObject
{
public:
  COleDataObject() = default;
  explicit COleDataObject(CVEToolBoxItem* pItem) : m_pItem(pItem) {}

  /// The dragged toolbox item, or null when the data carries none.
  CVEToolBoxItem* GetToolBoxItem() const { return m_pItem; }
  void SetToolBoxItem(CVEToolBoxItem* pItem) { m_pItem = pItem; }
  BOOL IsDataAvailable() const { return m_pItem != nullptr; }

private:
  CVEToolBoxItem* m_pItem = nullptr;
};
