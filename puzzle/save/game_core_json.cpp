// Writing and reading the level state's JSON.
#include "puzzle/save/game_core_json.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/json.hpp"

namespace tessalo::puzzle {

namespace {

using core::Json;

Json wordsJson(const std::vector<WordData>& words) {
  Json out = Json::array();
  for (const auto& word : words) {
    Json item = Json::object();
    item["content"] = word.content;
    item["index"] = word.index;
    item["splitData"] = word.pieces();
    out.push_back(std::move(item));
  }
  return out;
}

// A reading failure names the member; caught once, at the top.
struct BadMember : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Treats an absent member and an explicit null alike. The reference returned points into the given
// object, so that object has to outlive it.
const Json& member(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) throw BadMember(std::string("missing \"") + name + "\"");
  return *it;
}

// Accepts whole numbers that fit 32 bits. A number written with a fraction, text, or a signed
// value out of range falls through to the last throw.
std::int32_t intMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    // An unsigned value too large for int64_t wraps in the conversion above: 18446744073709551615
    // becomes -1, which would pass the range test below. Testing the unsigned value first rejects
    // it.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
      throw BadMember(std::string("\"") + name + "\" out of range");
    }
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(n);
    }
  }
  throw BadMember(std::string("\"") + name + "\" is not a 32-bit whole number");
}

std::string textMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_string()) throw BadMember(std::string("\"") + name + "\" is not text");
  return value.get<std::string>();
}

const Json& arrayMember(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_array()) throw BadMember(std::string("\"") + name + "\" is not an array");
  return value;
}

// Looking up a member by name needs an object, so each array item passes through here first. The
// array's name serves only the error text.
const Json& objectItem(const Json& item, const char* array) {
  if (!item.is_object()) throw BadMember(std::string("an item of \"") + array + "\" is not an object");
  return item;
}

// Checks the form, not the sense: an empty splitData, pieces that do not spell the content, or
// repeated numbers are accepted here. CheckRecovery turns those down later, by comparing the state
// with itself and with the level.
std::vector<WordData> readWords(const Json& root, const char* name) {
  std::vector<WordData> words;
  for (const auto& raw : arrayMember(root, name)) {
    const Json& item = objectItem(raw, name);
    std::vector<std::string> pieces;
    for (const auto& piece : arrayMember(item, "splitData")) {
      if (!piece.is_string()) throw BadMember("a piece of \"splitData\" is not text");
      pieces.push_back(piece.get<std::string>());
    }
    // Moving the vector picks the constructor that builds a new shared piece list for this word,
    // so a word read into both wordDatas and wordExists has two separate lists. Comparing words by
    // the list's values keeps them equal all the same.
    words.emplace_back(textMember(item, "content"), intMember(item, "index"), std::move(pieces));
  }
  return words;
}

}  // namespace

std::string GameCoreToJson(const GameCore& state) {
  Json root = Json::object();
  root["gameLevel"] = state.gameLevel;
  root["wordDatas"] = wordsJson(state.wordDatas);
  root["wordExists"] = wordsJson(state.wordExists);
  Json bubbles = Json::array();
  for (const auto& b : state.bubbleDatas) {
    Json item = Json::object();
    item["content"] = b.content;
    item["index"] = b.index;
    item["pos"] = b.pos;
    item["contentPos"] = b.contentPos;
    bubbles.push_back(std::move(item));
  }
  root["bubbleDatas"] = std::move(bubbles);
  Json hints = Json::array();
  // A braced list of name and value pairs becomes a JSON object. The points go out in the set's
  // own order, and the reader adds them back in that order.
  for (const auto& p : state.hintDatas) hints.push_back(Json{{"x", p.x}, {"y", p.y}});
  root["hintDatas"] = std::move(hints);
  return core::dumpJson(root);
}

GameCoreParse GameCoreFromJson(std::string_view text) {
  GameCoreParse result;
  const auto root = core::parseJson(text);
  if (!root) {
    result.failed = true;
    result.error = "not JSON";
    return result;
  }
  // The text "null" is valid JSON for having no state, so the result has neither a state nor a
  // failure. The object test below would otherwise report it as an error.
  if (root->is_null()) return result;
  if (!root->is_object()) {
    result.failed = true;
    result.error = "not an object";
    return result;
  }
  try {
    // Filled as a local and moved into the result after the last member was read. A failure
    // halfway, say in the third bubble, thus leaves result.state empty instead of half filled.
    GameCore state;
    state.gameLevel = intMember(*root, "gameLevel");
    state.wordDatas = readWords(*root, "wordDatas");
    state.wordExists = readWords(*root, "wordExists");
    for (const auto& raw : arrayMember(*root, "bubbleDatas")) {
      const Json& item = objectItem(raw, "bubbleDatas");
      state.bubbleDatas.emplace_back(textMember(item, "content"), intMember(item, "index"),
                                     intMember(item, "pos"), intMember(item, "contentPos"));
    }
    for (const auto& raw : arrayMember(*root, "hintDatas")) {
      const Json& item = objectItem(raw, "hintDatas");
      state.hintDatas.Add({intMember(item, "x"), intMember(item, "y")});
    }
    result.state = std::move(state);
  } catch (const BadMember& e) {
    result.failed = true;
    result.error = e.what();
  }
  return result;
}

}  // namespace tessalo::puzzle
