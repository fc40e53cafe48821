/*
 * Builds the start-up error box's title and text; an empty name leaves the title empty but puts a
 * general word in the sentence.
 */
#include "platform/fatal_error.h"

namespace platform {

FatalErrorMessage ComposeFatalError(std::string_view program_name, std::string_view detail) {
  FatalErrorMessage message;
  message.title = program_name;
  message.text = program_name.empty() ? "この プログラム" : std::string(program_name);
  message.text += "を はじめることが できません。";
  if (!detail.empty()) {
    message.text += "\n\n";
    message.text += detail;
  }
  return message;
}

}  // namespace platform
