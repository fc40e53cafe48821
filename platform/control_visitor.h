// One call per kind of control: how a backend makes the view of each (its view factory) without
// asking a control what it is. TControl::Accept calls the one for the control's kind.
#pragma once

namespace platform {

class TButton;
class TCheckBox;
class TLabel;
class TListBox;
class TRadioButton;

class ControlVisitor {
 public:
  virtual ~ControlVisitor() = default;
  virtual void Visit(TLabel& label) = 0;
  virtual void Visit(TButton& button) = 0;
  virtual void Visit(TRadioButton& radio) = 0;
  virtual void Visit(TCheckBox& check) = 0;
  virtual void Visit(TListBox& list) = 0;
};

}  // namespace platform
