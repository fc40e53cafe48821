// The program's one window. Its controls and event bindings come from the layout resources
// TFORM1 (the master layout) and TFORM1_WINDOWS (the desktop view over it); the handlers are
// found there by name.
#pragma once

#include <string>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/timer.h"

class TForm1 : public platform::TForm {
 public:
  explicit TForm1(platform::TApplication& Owner);

  // The controls, owned by the form; valid once the layout has loaded.
  platform::TRadioButton* RadioButton1 = nullptr;
  platform::TRadioButton* RadioButton2 = nullptr;
  platform::TRadioButton* RadioButton3 = nullptr;
  platform::TRadioButton* RadioButton4 = nullptr;
  platform::TRadioButton* RadioButton5 = nullptr;
  platform::TRadioButton* RadioButton6 = nullptr;
  platform::TButton* Button1 = nullptr;
  platform::TButton* Button2 = nullptr;
  platform::TLabel* Label1 = nullptr;
  platform::TLabel* Label2 = nullptr;
  platform::TLabel* Label3 = nullptr;
  platform::TButton* Button3 = nullptr;
  platform::TListBox* ListBox1 = nullptr;
  platform::TTimer* Timer1 = nullptr;
  platform::TLabel* Label4 = nullptr;
  platform::TLabel* Label5 = nullptr;
  platform::TLabel* Label6 = nullptr;
  platform::TCheckBox* CheckBox1 = nullptr;

  // Event handlers, bound by the layout. Each ignores its sender and reaches the controls
  // through Form1.
  void Button2Click(platform::TObject* Sender);
  void FormCreate(platform::TObject* Sender);
  void Button3Click(platform::TObject* Sender);
  void Timer1Timer(platform::TObject* Sender);
  void Button1Click(platform::TObject* Sender);
  void ListBox1Change(platform::TObject* Sender);
  void RadioButton1Change(platform::TObject* Sender);
  void CheckBox1Change(platform::TObject* Sender);

  platform::TNotifyEvent MethodAddress(const std::string& name) override;
  std::string BindFields() override;
};

// The window, from before its construction until the application is gone.
extern TForm1* Form1;
