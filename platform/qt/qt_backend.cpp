#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <iostream>

#include "platform/qt/qt_system_contrast.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

std::optional<std::string> ReadQtLayoutResource(std::string_view name) {
  QFile file(QStringLiteral(":/layout/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QtBackend::QtBackend(LayoutReader reader, LayoutReader style_reader)
    : reader_(reader ? std::move(reader) : LayoutReader(ReadQtLayoutResource)),
      style_reader_(style_reader ? std::move(style_reader) : LayoutReader(ReadQtStyleResource)) {}

QtBackend::~QtBackend() = default;

std::optional<std::string> QtBackend::ReadLayoutResource(std::string_view name) {
  return reader_(name);
}

std::string QtBackend::ShowMainForm(TForm& form) {
  // Like the layout, the style is part of the program file: a broken one is reported (the
  // application shows the fatal error box and exits with code 1), not guessed around.
  const DesktopStyleResult style = ReadStyleResource(kStyleResource, style_reader_(kStyleResource));
  if (!style.Style) return style.Error;
  UseProgramStyle(*style.Style);
  window_ = std::make_unique<QtFormWindow>(form);
  FollowSystemContrast(*window_);
  window_->show();
  return {};
}

void QtBackend::RunEventLoop() {
  QApplication::exec();
  window_.reset();
}

void QtBackend::QuitEventLoop() {
  // exit() ends exec() once the event being dispatched returns; quit() would first ask every
  // window to close.
  QCoreApplication::exit(0);
}

void QtBackend::Announce(const UnicodeString& message) {
  if (window_) window_->Announce(ToQString(message));
}

void QtBackend::ShowFatalError(const FatalErrorMessage& message) {
  // Also on the terminal, for a start that nobody watches.
  std::cerr << message.text << std::endl;
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(message.title),
                  QString::fromStdString(message.text), QMessageBox::Ok);
  box.exec();
}

}  // namespace platform::qt
