#pragma once
// VEUndo.h: CVEAction, the undoable step that the data model's undo manager runs, and the
// library's actions on shapes.

#include "platform/CString.h"
#include "platform/Object.h"

/// One undoable change of a document.
///
/// The model runs it with CVEDataModelBase::Do and owns it from then on; Undo and Redo are
/// called by the model only, alternately, the first Undo after Execute. An action keeps
/// what it needs to give back the exact state before it (and after it), and holds counted
/// references to the shapes it names, so that a shape removed from the model still lives
/// while a step can bring it back.
class CVEAction : public CObject
{
  DECLARE_DYNAMIC(CVEAction)

public:
  ~CVEAction() override = default;

  /// Applies the change the first time. FALSE: refused, and nothing was changed (the
  /// model then leaves the action to its caller, who deletes it).
  virtual BOOL Execute() = 0;
  /// Gives back the state from before Execute.
  virtual void Undo() = 0;
  /// Applies the change again after Undo.
  virtual void Redo() = 0;
  /// The short text the Undo and Redo lists show, in English ("Move", "Properties").
  virtual CString GetActionText() const = 0;
  /// The hint under which the model tells its observers about this step (VEH_ values of
  /// VEDataModel.h). The action itself travels as the notification's object.
  virtual long GetNotifyHint() const = 0;

protected:
  CVEAction() = default;
};
