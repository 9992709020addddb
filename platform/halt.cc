#include "platform/halt.h"

namespace platform {

void Halt(int code) { throw HaltRequest{code, {}}; }

void Halt(int code, std::string message) { throw HaltRequest{code, std::move(message)}; }

void RunTimeError(int number) {
  throw HaltRequest{number, "Runtime error " + std::to_string(number)};
}

}  // namespace platform
