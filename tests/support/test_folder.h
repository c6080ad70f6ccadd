#pragma once
// A fresh temporary folder for one test, removed with everything in it.

#include <filesystem>
#include <fstream>
#include <string>
#ifdef _WIN32
#include <process.h>
#endif

class TestFolder {
public:
  TestFolder() {
#ifdef _WIN32
    static unsigned made = 0;  // with the process id, a name no other test folder has
    do
      path_ = std::filesystem::temp_directory_path() /
              ("kelvra-test-" + std::to_string(_getpid()) + "-" + std::to_string(++made));
    while (!std::filesystem::create_directory(path_));
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvra-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
#endif
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};
