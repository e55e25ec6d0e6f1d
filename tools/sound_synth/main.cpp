// tessalo-sound-synth: writes every clip of the clip book as a 16-bit mono WAV into a folder.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/sound_synth/clip_book.hpp"
#include "tools/sound_synth/wav_file.hpp"

// Renders the chosen clips one at a time, encodes each and writes it to the output folder,
// printing its length and size. Names are checked by elimination: each match leaves the unknown
// set, and what remains is reported after the other clips are written. The exit code is 2 without
// arguments, 0 for help or full success, and 1 for a failed write, an unknown name or nothing
// written.
int main(int argc, char** argv) {
  using namespace tessalo::tools;
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::fprintf(argc < 2 ? stderr : stdout, "usage: tessalo-sound-synth OUT_DIR [CLIP...]\n");
    return argc < 2 ? 2 : 0;
  }
  const std::filesystem::path outDir = argv[1];
  // With only a folder given, both pointers meet at argv + 2 and the set is empty.
  const std::set<std::string> wanted(argv + 2, argv + argc);  // empty: every clip
  std::set<std::string> unknown = wanted;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "tessalo-sound-synth: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  for (const ClipRecipe& clip : clipBook()) {
    if (!wanted.empty() && wanted.count(clip.name) == 0) continue;
    unknown.erase(clip.name);
    const Sound sound = clip.make();
    const auto bytes = encodeWav(sound.samples(), kSampleRate);
    const std::filesystem::path path = outDir / (clip.name + ".wav");
    if (!writeFile(path.string(), bytes)) {
      std::fprintf(stderr, "tessalo-sound-synth: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-16s %6.2f s %8zu bytes\n", clip.name.c_str(),
                static_cast<double>(sound.samples().size()) / kSampleRate, bytes.size());
    ++written;
  }
  for (const std::string& name : unknown)
    std::fprintf(stderr, "tessalo-sound-synth: no clip named %s\n", name.c_str());
  return unknown.empty() && written > 0 ? 0 : 1;
}
