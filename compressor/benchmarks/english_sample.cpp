// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/benchmarks/english_sample.h"

#include <array>
#include <string_view>

namespace benchmarks {
namespace {

// EnglishSample steps through these by sevens, so their number must share no factor with 7. With
// 28 sentences, for example, only four of them would ever be used.
constexpr std::array<std::string_view, 24> kSentences = {
    "@Hello there! Did you come all this way just to see me?",
    "@I don't know what you're talking about.",
    "@Do you want to rest for a while? It's only 20 dollars a night.",
    "@You should go to the town in the north. Maybe someone there knows something.",
    "@Thank you so much! I will never forget what you did for us.",
    "@Where are you going? It's dangerous to go out at night.",
    "@The door is locked. You need a key to open it.",
    "@Would you like to save your progress?",
    "@I heard there's a strange creature living in the cave behind the hill.",
    "@Welcome to our shop! What would you like to buy today?",
    "@You can't carry any more items. Please throw something away first.",
    "@Hey, have you seen my brother? He went out this morning and hasn't come back.",
    "@This is the best hamburger in the whole world, I tell you.",
    "@Your friends are waiting for you at the station.",
    "@Something is wrong with the people in this town. They all look so tired.",
    "@Please be careful. The road through the forest is full of monsters.",
    "@I'm sorry, but I can't let you in. The mayor said nobody can come through here.",
    "@Oh, you found it! That's the thing I was looking for all along.",
    "@Is it true that you came from the other side of the mountain?",
    "@You got the bicycle! Now you can ride it around town.",
    "@Let me think about it for a moment... Okay, I'll help you.",
    "@Mom said that dinner is ready, so you should come home soon.",
    "@The weather has been so strange lately. I wonder what's going on.",
    "@Take this with you. It might be useful later on your journey.",
};

}  // namespace

std::string EnglishSample(std::size_t size) {
  std::string text;
  // The loop can overshoot `size` by at most one sentence and its blank, and each sentence is well
  // under 128 characters, so the text never has to be reallocated.
  text.reserve(size + 128);
  for (std::size_t sentence = 0; text.size() < size; ++sentence) {
    // Steps of 7 through 24 sentences give 0, 7, 14, 21, 4, 11 and so on, and reach every sentence
    // once before the order repeats.
    text += kSentences[(sentence * 7) % kSentences.size()];
    text += ' ';
  }
  // Cuts to exactly `size` characters, often in the middle of a sentence. A size of 0 skips the
  // loop and gives an empty string.
  text.resize(size);
  return text;
}

}  // namespace benchmarks
