// Extended dialog templates (DLGTEMPLATEEX) as bytes: read, and copied with
// another font, so that a dialog can be made in the system's message font
// while its resource names a fixed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/text.h"

namespace ohm {

inline constexpr std::uint32_t kDialogSetFont = 0x40;   // DS_SETFONT
inline constexpr std::uint32_t kDialogFixedSys = 0x08;  // DS_FIXEDSYS: with DS_SETFONT, the shell's font
inline constexpr int kMaxDialogFontPoints = 200;
inline constexpr std::size_t kMaxDialogFaceChars = 31;  // LF_FACESIZE less the terminator

struct DialogFont {
  TextView Face;  // cut at kMaxDialogFaceChars or at a NUL
  int Points = 0;
  int Weight = 0;
  bool Italic = false;
};

// What a well-formed template says about itself, face aside.
struct DialogTemplateShape {
  std::uint32_t Style = 0;
  int Items = 0;
  int Points = 0;
  int Weight = 0;
  bool Italic = false;
  std::uint8_t Charset = 0;
  std::size_t Size = 0;  // up to the end of the last item
};

struct DialogTemplateFacts : DialogTemplateShape {
  Text Face;
};

// The point size a LOGFONT height stands for at the DPI (1 to
// kMaxDialogFontPoints, nearest): the dialog manager makes the font back from
// points at the dialog's DPI. Height 0 (the mapper's default) gives 0; a DPI
// of 0 or less counts as 96.
int FontPointsFromHeight(int height, int dpi);

// Where a walk of a well-formed template found its parts.
struct DialogTemplateWalk : DialogTemplateShape {
  std::size_t StyleAt = 0;
  std::size_t FontAt = 0;   // the point size
  std::size_t FaceEnd = 0;  // past the face's terminator
  std::size_t ItemsAt = 0;
};

// Nothing for anything but a whole extended template with DS_SETFONT whose
// strings and items lie inside the bytes.
std::optional<DialogTemplateWalk> WalkDialogTemplate(std::span<const std::uint8_t> bytes);

// The walk with the face as text (here, so that only what reads it has it).
inline std::optional<DialogTemplateFacts> ReadDialogTemplate(std::span<const std::uint8_t> bytes) {
  const std::optional<DialogTemplateWalk> walk = WalkDialogTemplate(bytes);
  if (!walk) return std::nullopt;
  DialogTemplateFacts facts;
  static_cast<DialogTemplateShape&>(facts) = *walk;
  for (std::size_t at = walk->FontAt + 6; at + 2 < walk->FaceEnd; at += 2)
    facts.Face.push_back(static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)));
  return facts;
}

// The most bytes ReplaceDialogFont writes for a template of this size.
inline std::size_t DialogCopyCapacity(std::size_t template_size) {
  return template_size + 2 * (kMaxDialogFaceChars + 1) + 4;
}

// Writes the template with its font replaced (and DS_FIXEDSYS cleared, so that
// the face given is the one used), its charset and every item as they were.
// The bytes written, or 0 when the template is not one ReadDialogTemplate
// accepts, the font has no face or points, or out is too small. out must start
// on a 4-byte boundary, as the items keep theirs.
std::size_t ReplaceDialogFont(std::span<const std::uint8_t> bytes, const DialogFont& font,
                              std::span<std::uint8_t> out);

}  // namespace ohm
