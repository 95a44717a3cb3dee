/*
 * Rewrites timestamp tags in the node's text as local dates, once on enabling and again after each
 * text change until disabled.
 */
#include "framework/qv_rich_text.h"

#include <regex>

#include "base/strings.h"
#include "engine/scene/node.h"
#include "engine/text/text_element.h"
#include "framework/time_util.h"

REGISTER_COMPONENT(QVRichText)

namespace {

std::string DateOf(const std::string& digits) {
  // The pattern admits up to 20 digits, but the number has to fit 32 unsigned bits to give a date.
  const auto stamp = Strings::Parse<std::uint32_t>(digits);
  if (!stamp) return "";
  return TimeUtil::ConvertTimestampToDateTime(*stamp, TimeUtil::LocalZone(*stamp)).ToString("yyyy-MM-dd HH:mm");
}

}  // namespace

void QVRichText::OnEnable() {
  TextElement* label = GetNode().FindComponent<TextElement>();
  if (!label) return;
  label->onTextChanged.Add(this, &QVRichText::ReplaceTags);
  ReplaceTags();
}

void QVRichText::OnDisable() {
  if (TextElement* label = GetNode().FindComponent<TextElement>()) label->onTextChanged.RemoveAll(this);
}

void QVRichText::ReplaceTags() {
  static const std::regex kTag(R"(<timestamp>(\d{0,20})</timestamp>)");
  TextElement& label = *GetNode().FindComponent<TextElement>();
  std::string result;
  std::string rest = label.Text();
  // The match points into rest, so the suffix is copied out before rest is overwritten.
  for (std::smatch tag; std::regex_search(rest, tag, kTag); rest = tag.suffix().str()) {
    result += tag.prefix().str() + DateOf(tag.str(1));
  }
  // The two are equal only when no tag was found. Setting the text just after a replacement keeps
  // a change event raised by SetText from causing endless rewriting.
  if (rest != label.Text()) label.SetText(result + rest);
}
