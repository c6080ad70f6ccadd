// The console over strings, for tests inside one process: input from a
// string, output kept as CP936 bytes until taken.

#include "platform/console.h"

#include "platform/console_device.h"

#include <utility>

namespace {

class StringConsole : public ConsoleDevice {
public:
  StringConsole(const std::string& input, std::string output) : input_(input), output_(std::move(output)) {}

  int read_byte() override {
    if (pos_ >= input_.size()) return -1;
    return static_cast<unsigned char>(input_[pos_++]);
  }
  void write(const char* bytes, std::size_t count) override { output_.append(bytes, count); }
  void set_raw(bool) override {}
  void restore() override {}

  std::string take() {
    std::string taken;
    taken.swap(output_);
    return taken;
  }

private:
  std::string input_;
  std::size_t pos_ = 0;
  std::string output_;
};

StringConsole* strings = nullptr;  // owned by the console once in use

}  // namespace

// A fresh device with the new input; what was kept and not yet taken stays.
void console_use_strings(const std::string& input) {
  std::string kept = strings && console_device() == strings ? strings->take() : std::string();
  auto device = std::make_unique<StringConsole>(input, std::move(kept));
  strings = device.get();
  console_use_device(std::move(device));
}

std::string console_take_output() {
  con_flush();
  if (!strings || console_device() != strings) return {};
  return strings->take();
}
