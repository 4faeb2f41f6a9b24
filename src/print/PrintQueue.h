#pragma once

// Printing a PDF on a CUPS print queue and following the job until the queue is done with it.

#include <string>

namespace velmora::print {

struct QueueJob {
  std::string queue;
  std::string pdf;
  std::string title;
  int copies = 1;
  std::string media;     // a PWG media name ("iso_a4_210x297mm"), or "" for the queue's own
  int wait_seconds = 0;  // 0 only hands the job over
};

// Throws Error when the print service cannot be reached, the queue does not exist, does not
// accept jobs or its printer is stopped: a job handed to it would never print.
void CheckQueue(const std::string& queue);

// Hands the PDF to the queue, then waits up to wait_seconds for the job to finish. Throws Error
// when the print service cannot be reached, the queue does not exist, is stopped or refuses the
// job, or the printer fails it; a failed job still in the queue is cancelled first, so that a
// job reported as failed never prints later. Returns "" when the job printed (or was only
// handed over), otherwise a note saying where the job stands.
std::string PrintOnQueue(const QueueJob& job);

}  // namespace velmora::print
