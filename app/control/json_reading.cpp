#include "control/json_reading.h"

#include <simdjson.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>

#include "services/bounded_body.h"
#include "state/fresh_pages.h"

namespace dom = simdjson::dom;

static_assert(kJsonPaddingBytes == static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));
// The answers' bodies come with the room the parser reads into.
static_assert(BoundedBody::kRoomPastBody >= kJsonPaddingBytes);

namespace {

// A parser's buffers are as large as the longest body it has read, and the first touch of
// each of their pages costs more than the parse itself. One parser is kept for the next body.
class KeptParser {
 public:
  static std::unique_ptr<dom::parser> take() {
    const std::lock_guard<std::mutex> lock(guard());
    std::unique_ptr<dom::parser>& kept = parser();
    return kept ? std::move(kept) : std::make_unique<dom::parser>();
  }
  static void giveBack(std::unique_ptr<dom::parser> used) {
    const std::lock_guard<std::mutex> lock(guard());
    std::unique_ptr<dom::parser>& kept = parser();
    if (!kept) {
      kept = std::move(used);
    }
  }

 private:
  static std::mutex& guard() {
    static std::mutex mutex;
    return mutex;
  }
  static std::unique_ptr<dom::parser>& parser() {
    static std::unique_ptr<dom::parser> kept;
    return kept;
  }
};

// Whether a number of the body could be one that is not zero yet too small for a double,
// which simdjson reads as 0 and Qt refuses: only a number with an exponent of three digits
// below zero ("1e-400") or hundreds of zeros after its point can. The bytes are searched, not
// read as JSON: a text that looks so only costs the check below.
bool mayHoldTooSmallNumber(std::string_view body) {
  for (std::size_t at = body.find('-', 2); at != std::string_view::npos;
       at = body.find('-', at + 1)) {
    const char e = body[at - 1];
    if ((e == 'e' || e == 'E') && body[at - 2] >= '0' && body[at - 2] <= '9' &&
        at + 3 < body.size() &&
        std::all_of(body.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                    body.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                    [](char c) { return c >= '0' && c <= '9'; })) {
      return true;
    }
  }
  // A number below 2.5e-324 with an exponent of at most two digits has 200 zeros or more after
  // its point.
  static const std::string zeros(200, '0');
  static const std::boyer_moore_horspool_searcher searcher(zeros.begin(), zeros.end());
  return std::search(body.begin(), body.end(), searcher) != body.end();
}

// Whether the parse holds a double that is zero: where simdjson has read a number too small
// for a double, it holds 0. The values are read off the parser's tape, where a number takes
// two words (its kind, then its bits) and any other value one.
bool holdsZeroDouble(const dom::document& document) {
  const std::uint64_t* tape = document.tape.get();
  constexpr std::uint64_t kPayload = 0x00FFFFFFFFFFFFFFULL;
  const std::size_t end = static_cast<std::size_t>(tape[0] & kPayload);
  for (std::size_t at = 1; at < end;) {
    const auto kind = static_cast<char>(tape[at] >> 56);
    if (kind == 'd') {
      double number = 0;
      std::memcpy(&number, &tape[at + 1], sizeof number);
      if (number == 0) {
        return true;
      }
      at += 2;
    } else if (kind == 'l' || kind == 'u') {
      at += 2;
    } else {
      ++at;
    }
  }
  return false;
}

// Makes the parser's buffers room for `length` bytes of body, once, asking for large pages
// for them: a long answer writes only a part of their tens of megabytes, and a first touch of
// each small page of it cost more than the parse.
void growFor(dom::parser& parser, std::size_t length) {
  if (parser.capacity() >= length || parser.allocate(length) != simdjson::SUCCESS) {
    return;  // a failed allocation is the parse's to tell
  }
  preferLargePages(parser.doc.tape.get(), (length + 3) * sizeof(std::uint64_t));
  preferLargePages(parser.doc.string_buf.get(), length * 5 / 3);
  preferLargePages(parser.implementation->structural_indexes.get(),
                   (length + 2) * sizeof(std::uint32_t));
}

bool qtRefuses(const QByteArray& body) {
  QJsonParseError error{};
  QJsonDocument::fromJson(body, &error);
  return error.error != QJsonParseError::NoError;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

struct ParsedJson::State {
  std::unique_ptr<dom::parser> parser;
  dom::element root;
  bool valid = false;
  QString error;

  ~State() {
    if (parser) {
      KeptParser::giveBack(std::move(parser));
    }
  }
};

ParsedJson::ParsedJson(const QByteArray& body) : state_(std::make_unique<State>()) {
  std::string_view text(body.constData(), static_cast<std::size_t>(body.size()));
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  state_->parser = KeptParser::take();
  growFor(*state_->parser, text.size());
  // Read where it lies when the body has the room past its end that the parser reads into.
  const bool roomPastEnd = body.capacity() - body.size() >= kJsonPaddingBytes;
  auto parsed = state_->parser->parse(text.data(), text.size(), !roomPastEnd);
  if (parsed.error()) {
    state_->error = QString::fromUtf8(simdjson::error_message(parsed.error()));
    return;
  }
  state_->root = parsed.value_unsafe();
  if (!state_->root.is_object() && !state_->root.is_array()) {
    state_->error = QStringLiteral("neither an object nor a list");
    return;
  }
  if (holdsZeroDouble(state_->parser->doc) && mayHoldTooSmallNumber(text) && qtRefuses(body)) {
    state_->error = QStringLiteral("a number too small for a double");
    return;
  }
  state_->valid = true;
}

ParsedJson::~ParsedJson() = default;
ParsedJson::ParsedJson(ParsedJson&& other) noexcept = default;
ParsedJson& ParsedJson::operator=(ParsedJson&& other) noexcept = default;

bool ParsedJson::isValid() const {
  return state_ && state_->valid;
}

const QString& ParsedJson::error() const {
  static const QString moved = QStringLiteral("no body");
  return state_ ? state_->error : moved;
}

JsonView ParsedJson::root() const {
  if (!isValid()) {
    return JsonView();
  }
  json_detail::Parsed parsed{};
  static_assert(sizeof(dom::element) <= sizeof(parsed.bytes));
  std::memcpy(parsed.bytes, &state_->root, sizeof(dom::element));
  return JsonView::ofParsed(parsed);
}

std::optional<QJsonValue> decodeJson(const QByteArray& body) {
  const ParsedJson parsed(body);
  if (!parsed.isValid()) {
    return std::nullopt;
  }
  return parsed.root().toJsonValue();
}
