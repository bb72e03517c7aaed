#include "tableeditor/save_refusal.h"

#include "gametext/code_notation.h"
#include "gametext/hex_text.h"
#include "tableeditor/list_sections.h"

namespace tableeditor {
namespace {

constexpr char kNothingWritten[] = "\rNothing was written.";

std::string Entry(std::size_t index, EntryCodeForm form) {
  return "entry " + (form == EntryCodeForm::kNotation ? gametext::DictionaryCodeText(index)
                                                      : CodeLabelText(index));
}

std::string Bytes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

struct MessageOf {
  EntryCodeForm form;

  std::string operator()(const NoRowSelected&) const {
    return "Select an entry in the list before saving.";
  }
  std::string operator()(const NoImageOpen&) const {
    return std::string("No ROM image is open. Open one before saving.") + kNothingWritten;
  }
  std::string operator()(const ImageReplaced&) const {
    return std::string(
               "The ROM image is no longer the file that was opened: it was renamed, replaced "
               "or deleted. Open it again.") +
           kNothingWritten;
  }
  std::string operator()(const EntryHoldsUnreadableByte& refused) const {
    return "In the ROM image, " + Entry(refused.index, form) + " holds the byte " +
           gametext::HexText(refused.byte) + " at position " + std::to_string(refused.position) +
           ", which stands for no character this editor can show; saving over it would garble "
           "the entry." +
           kNothingWritten;
  }
  std::string operator()(const EntryHasNoRoom& refused) const {
    return "In the ROM image, " + Entry(refused.index, form) +
           " holds no character, so there is no room for any text." + kNothingWritten;
  }
  std::string operator()(const gametext::UnencodableCharacter& refused) const {
    return gametext::UnencodableMessage(refused) + kNothingWritten;
  }
  std::string operator()(const FileEndsBeforeEntry& refused) const {
    return "The ROM image ends before " + Entry(refused.index, form) + " begins." + kNothingWritten;
  }
  std::string operator()(const FileEndsInsideEntry& refused) const {
    return "The ROM image ends inside " + Entry(refused.index, form) + ", before its end marker." +
           kNothingWritten;
  }
  std::string operator()(const EntryShorterThanText& refused) const {
    return "In the ROM image, " + Entry(refused.index, form) + " holds " +
           Bytes(refused.entryLength) + ", fewer than the " + Bytes(refused.bytesToWrite) +
           " to be written. The list does not show this image as it is now; open it again." +
           kNothingWritten;
  }
};

}  // namespace

std::string RefusalMessage(const SaveRefusal& refusal, EntryCodeForm form) {
  return std::visit(MessageOf{form}, refusal);
}

}  // namespace tableeditor
