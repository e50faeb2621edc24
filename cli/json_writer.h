// JsonWriter: writes JSON straight into a string, byte for byte as
// nlohmann::ordered_json's dump(2, ' ', false, error_handler_t::replace)
// would print the same values, without building the tree first: objects and
// arrays broken over lines with an indent of 2, an empty one as "{}" or
// "[]", "key": value with one blank, numbers as nlohmann prints them (a
// double in its shortest round-trip form, never finite ones as null). A
// report of a few kilobytes a file is written many times faster this way.
//
// The value is written at a depth: at depth 1 every line after the first is
// indented 2 more, as an element of an array written at depth 0. Begin and
// End calls must pair up; a member's Key comes just before its value. The
// string must outlive the writer.
#ifndef TARVIK_CLI_JSON_WRITER_H_
#define TARVIK_CLI_JSON_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tarvik {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out, int depth = 0) : out_(out), depth_(depth) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the object's next member: plain printable ASCII without
  // quote or backslash (the program's own names), written as it is.
  void Key(std::string_view key);

  void Null() {
    BeforeValue();
    out_ += "null";
  }
  void String(std::string_view text);
  void Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
  }
  void Integer(int64_t value);
  void Unsigned(uint64_t value);
  void Double(double value);

  // Any of the above by the type, as nlohmann stores it: bool, a signed or
  // unsigned integer, a floating-point number (as a double), a string.
  template <typename T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      Integer(value);
    } else if constexpr (std::is_integral_v<T>) {
      Unsigned(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      Double(static_cast<double>(value));
    } else {
      String(value);
    }
  }

  // A member: its key and value.
  template <typename T>
  void Field(std::string_view key, const T& value) {
    Key(key);
    Value(value);
  }

  // A member whose value is an array of the range's elements.
  template <typename Range>
  void ArrayField(std::string_view key, const Range& values) {
    Key(key);
    BeginArray();
    for (const auto& value : values) Value(value);
    EndArray();
  }

 private:
  void Open(char bracket);
  void Close(char bracket);
  // Starts a value: after a key nothing; in an array the separator and the
  // line's indent.
  void BeforeValue();
  void NewLine();
  // The string in quotes, escaped.
  void Quoted(std::string_view text);

  std::string& out_;
  int depth_;
  // Per open object or array, whether it has an element yet.
  std::vector<bool> filled_;
  bool after_key_ = false;
};

}  // namespace tarvik

#endif  // TARVIK_CLI_JSON_WRITER_H_
