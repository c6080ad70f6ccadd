// The element table: one constant record per chemical element, by atomic
// number. Plain data, no window code, so it is tested on its own.
#pragma once

#include <array>
#include <string_view>

// One element's texts, in UTF-8. Written in GBK (code page 936), each text
// fits its field of the original fixed-width record with the terminating NUL:
// number 4, symbol 4, englishName 20, chineseName 3, pinyin 10,
// atomicWeight 10, shells 20, outerSubshell 20, meltingPoint 20,
// boilingPoint 20 bytes. Texts are shown as stored and never parsed.
struct ElementRecord {
  std::string_view number;
  std::string_view symbol;
  std::string_view englishName;
  std::string_view chineseName;
  std::string_view pinyin;
  std::string_view atomicWeight;
  std::string_view shells;
  std::string_view outerSubshell;
  std::string_view meltingPoint;
  std::string_view boilingPoint;
};

inline constexpr int kElementCount = 118;

// Entry k holds atomic number k + 1. Records 110 to 118 are placeholders with
// only a number, a provisional symbol and the ideographic space as Chinese name.
extern const std::array<ElementRecord, kElementCount> ElementTable;

// The record of atomic number `number`, which must lie in 1..118 (unchecked:
// every caller passes a fixed number of its own).
const ElementRecord& element_by_number(int number);
