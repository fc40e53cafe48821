/*
 * Ties the window's layout to its C++ members by name. The constructor names the two layout
 * resources to load, MethodAddress turns a handler's name into a callable event, and BindFields
 * points the control fields at the form's controls. The names are strings matched at run time, so
 * a rename in the layout must be repeated here.
 */
#include "ui/unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(platform::TApplication& Owner) : TForm(Owner, "Form1") {
  LoadFromResources("TFORM1", "TFORM1_WINDOWS");
}

void TForm1::Button2Click(platform::TObject* /*Sender*/) {
  Close();
}

// The match is exact, case included: "button2click" yields the empty event. A new handler needs
// its own row in the table.
platform::TNotifyEvent TForm1::MethodAddress(const std::string& name) {
  using Handler = void (TForm1::*)(platform::TObject*);
  static constexpr struct {
    const char* name;
    Handler method;
  } kHandlers[] = {
      {"Button2Click", &TForm1::Button2Click},
      {"FormCreate", &TForm1::FormCreate},
      {"Button3Click", &TForm1::Button3Click},
      {"Timer1Timer", &TForm1::Timer1Timer},
      {"Button1Click", &TForm1::Button1Click},
      {"ListBox1Change", &TForm1::ListBox1Change},
      {"RadioButton1Change", &TForm1::RadioButton1Change},
      {"CheckBox1Change", &TForm1::CheckBox1Change},
  };
  for (const auto& h : kHandlers) {
    if (name == h.name) {
      // The event holds a bare this, so it must not be called after the form is destroyed.
      return [this, method = h.method](platform::TObject* sender) { (this->*method)(sender); };
    }
  }
  return {};
}

namespace {

// A failed lookup leaves the field null. Only the first failure is kept: with Label2 and Timer1
// both missing, error names Label2.
template <class T>
void Bind(const platform::TForm& form, const char* name, T*& field, std::string& error) {
  field = form.Find<T>(name);
  if (!field && error.empty()) {
    error = std::string("the layout has no control ") + name + " of the expected class";
  }
}

}  // namespace

// Carries on past a failure, so later fields are still set; an empty result means every control
// was found.
std::string TForm1::BindFields() {
  std::string error;
  Bind(*this, "RadioButton1", RadioButton1, error);
  Bind(*this, "RadioButton2", RadioButton2, error);
  Bind(*this, "RadioButton3", RadioButton3, error);
  Bind(*this, "RadioButton4", RadioButton4, error);
  Bind(*this, "RadioButton5", RadioButton5, error);
  Bind(*this, "RadioButton6", RadioButton6, error);
  Bind(*this, "Button1", Button1, error);
  Bind(*this, "Button2", Button2, error);
  Bind(*this, "Label1", Label1, error);
  Bind(*this, "Label2", Label2, error);
  Bind(*this, "Label3", Label3, error);
  Bind(*this, "Button3", Button3, error);
  Bind(*this, "ListBox1", ListBox1, error);
  Bind(*this, "Timer1", Timer1, error);
  Bind(*this, "Label4", Label4, error);
  Bind(*this, "Label5", Label5, error);
  Bind(*this, "Label6", Label6, error);
  Bind(*this, "CheckBox1", CheckBox1, error);
  return error;
}
