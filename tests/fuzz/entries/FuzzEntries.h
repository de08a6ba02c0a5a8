#pragma once

#include <cstddef>
#include <cstdint>

// The entry points through which hostile input reaches the program: the
// libFuzzer targets call them, and the normal test suite replays every kept
// input through the same functions. Each returns 0 and never throws; a
// broken promise (a value that loads but cannot run, a definition that is
// lost) aborts, so that the fuzzer records the input.

// A run-configuration file as the program loads it.
int fuzzRunConfiguration(const std::uint8_t* data, std::size_t size);

// A custom-material or custom-particle file as the stores read it, followed
// by one change that makes the store save.
int fuzzUserDataStores(const std::uint8_t* data, std::size_t size);

// Lines typed into the kernel's command interpreter.
int fuzzCommandLines(const std::uint8_t* data, std::size_t size);

#include <string>
#include <vector>

// Every command path of the kernel that fuzzCommandLines drives, for the
// fuzzer's dictionary.
std::vector<std::string> kernelCommandPaths();
