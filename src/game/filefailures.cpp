/*
 * Holds one record for the whole process: each save overwrites its message, while a data failure
 * stays until forgotten.
 */
#include "game/filefailures.h"

namespace {

FileFailures failures;

}  // namespace

const FileFailures& GameFileFailures() { return failures; }

void NoteSave(const std::string& failure) { failures.save = failure; }

void NoteDataFileFailure(const std::string& failure) {
  if (failures.data.empty()) failures.data = failure;
}

void ForgetFileFailures() { failures = {}; }
