#pragma once
// VEDataModel.h: the page properties (CVEFormProperties), the undo manager with the clean
// state (CVEDataModelBase) and the data model of a document (CVEDataModel).

#include "vediagram/VEUndo.h"
#include "vediagram/VEValue.h"

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class CArchive;

/// Ids of the page properties, members of CVEFormProperties. The canvas maps them onto
/// its grid, page and snapping options; a write is followed by OnModelPropertyChange(id).
inline constexpr int P_ID_FORM_SHOW_GRID = 2008;    ///< int; grid drawn (non-zero)
inline constexpr int P_ID_FORM_GRID_X = 2009;       ///< double; grid spacing across, logical units
inline constexpr int P_ID_FORM_GRID_Y = 2010;       ///< double; grid spacing down, logical units
inline constexpr int P_ID_FORM_GRID_STYLE = 2011;   ///< int; pen style of the grid (PS_ values)
inline constexpr int P_ID_FORM_SHOW_PAGE = 2012;    ///< int; page (paper and its edge) drawn
inline constexpr int P_ID_FORM_SNAP_GRID = 2013;    ///< int; points snap to the grid
inline constexpr int P_ID_FORM_GRID_MAJOR = 2014;   ///< int; every n-th grid line is a major one
inline constexpr int P_ID_FORM_PAPER_COLOR = 2050;  ///< colour; paper colour

/// Hints of CVEDataModel::NotifyObserver; the object each one carries is named here.
/// 1000 and 1004 are fixed by the programs; the others are the library's own.
inline constexpr long VEH_MODEL_RESET = 1;          ///< content replaced (load, ResetContent, assignment); null
inline constexpr long VEH_SHAPES_ADDED = 2;         ///< shapes became top-level; the action, or the shape
inline constexpr long VEH_SHAPES_REMOVED = 3;       ///< shapes left the model; the action, or the shape
inline constexpr long VEH_SHAPES_CHANGED = 4;       ///< geometry or properties of shapes; the action
inline constexpr long VEH_ZORDER_CHANGED = 5;       ///< order of top-level shapes; the action
inline constexpr long VEH_PAGE_PROPERTY = 6;        ///< a page property; null
inline constexpr long VEH_PROXY_CHANGED = 1000;     ///< the visual proxy changed: repaint
inline constexpr long VEH_RUN_MODE_ENDED = 1004;    ///< run mode has ended

/// Writes the head of one of the library's file formats after the archive's own: the four
/// bytes of pszMagic and a DWORD format version.
void VEWriteFormatHead(CArchive& ar, const char* pszMagic, DWORD dwVersion);
/// Reads and checks such a head; returns the stored version. Bytes that are not our
/// archive, other magic bytes or version 0 throw CArchiveException::badFormat, a cut head
/// endOfFile, a version above dwMaxVersion newerVersion; pszWhat names the format.
DWORD VEReadFormatHead(CArchive& ar, const char* pszMagic, DWORD dwMaxVersion, const char* pszWhat);

/// The page properties of a model (its "default property" object) and its design-mode flag.
class CVEFormProperties
{
public:
  CVEFormProperties() = default;
  CVEFormProperties(const CVEFormProperties&) = default;
  CVEFormProperties& operator=(const CVEFormProperties&) = default;

  /// TRUE while the diagram is edited, FALSE in run mode.
  BOOL m_bDesignMode = TRUE;
  int m_nShowGrid = 1;                        ///< 2008
  double m_dGridX = 10.0;                     ///< 2009
  double m_dGridY = 10.0;                     ///< 2010
  int m_nGridStyle = 0;                       ///< 2011
  int m_nShowPage = 1;                        ///< 2012
  int m_nSnapToGrid = 1;                      ///< 2013
  int m_nGridMajor = 3;                       ///< 2014
  COLORREF m_crPaper = RGB(255, 255, 255);    ///< 2050

  /// The page property of an id (2008 to 2014, 2050) as a typed value; FALSE, value
  /// untouched, for any other id.
  BOOL GetPageProp(int nPropID, VE_VALUE& value) const;
  /// Writes a page property from a value that reads as its type (VE_VALUE's conversions);
  /// FALSE, nothing changed, for another id or a value that does not convert.
  BOOL SetPageProp(int nPropID, const VE_VALUE& value);

  friend bool operator==(const CVEFormProperties&, const CVEFormProperties&) = default;

  /// Layout: DWORD record version (1), BOOL design mode, then 2008 to 2014 in id order
  /// (ints, doubles for 2009 and 2010), then the paper colour. Loading replaces the
  /// members only when the whole record was read; a newer record version throws
  /// CArchiveException::newerVersion.
  void Serialize(CArchive& ar);
};

/// The undo manager of a model and its clean state.
///
/// The history is a list of done steps and a list of undone ones. The clean state is the
/// position in that history at which the document matches its file (SetClean); undoing or
/// redoing back to it makes the document unmodified again. A direct write that is no step
/// (SetModifiedFlag(TRUE)) keeps the document modified until the next SetClean or
/// SetModifiedFlag(FALSE), whatever is undone.
class CVEDataModelBase : public CObject
{
  DECLARE_DYNAMIC(CVEDataModelBase)

public:
  ~CVEDataModelBase() override;
  CVEDataModelBase(const CVEDataModelBase&) = delete;
  CVEDataModelBase& operator=(const CVEDataModelBase&) = delete;

  /// Runs an action as one undo step: with bExecute its Execute, else it counts as done
  /// already. On success the model owns the action, the undone steps are dropped and
  /// DoActionChange tells about it; TRUE. When Execute refuses, FALSE: nothing changed and
  /// the caller keeps (and deletes) the action. A null action is refused.
  BOOL Do(CVEAction* pAction, BOOL bExecute = TRUE);
  /// Undoes up to nSteps steps, newest first; each step is told to DoActionChange.
  /// Returns the number of steps undone (0 when there is nothing to undo or nSteps < 1).
  int UndoMacro(int nSteps);
  /// Redoes up to nSteps undone steps, the last undone first. Returns the number redone.
  int RedoMacro(int nSteps);
  /// Replaces the array's contents with the texts of the done steps, newest first: entry
  /// i is undone by UndoMacro(i + 1).
  void GetUndoActionText(CStringArray& texts) const;
  /// The texts of the undone steps, the next to redo first: entry i is redone by
  /// RedoMacro(i + 1).
  void GetRedoActionText(CStringArray& texts) const;
  int GetUndoCount() const { return static_cast<int>(m_done.size()); }
  int GetRedoCount() const { return static_cast<int>(m_undone.size()); }
  /// Drops the whole history; whether the document is modified stays as it was.
  void ClearUndoHistory();

  /// Marks the current state as the one saved in the file: not modified.
  void SetClean();
  /// TRUE: the document is modified whatever is undone, until SetClean. FALSE: the current
  /// state counts as saved (SetClean).
  void SetModifiedFlag(const BOOL& bModified);
  /// Modified when a direct write was flagged or the history stands away from the clean state.
  BOOL IsModified() const;

protected:
  CVEDataModelBase() = default;

  enum ActionStep
  {
    stepDone,
    stepUndone,
    stepRedone,
  };
  /// Called once after each step ran (Execute through Do, Undo, Redo).
  virtual void DoActionChange(CVEAction* pAction, int nStep) = 0;

private:
  std::vector<std::unique_ptr<CVEAction>> m_done;    ///< oldest first
  std::vector<std::unique_ptr<CVEAction>> m_undone;  ///< the next to redo last
  /// Count of done steps at which the document matches its file; -1 when that state
  /// cannot come back (its steps were dropped).
  long long m_nCleanPos = 0;
  BOOL m_bModified = FALSE;
};
