/*
 * Sends a PDF file to a CUPS queue and, if asked, follows the job until it ends, through libcups
 * loaded at run time. Cups() opens the library once and holds its function pointers. Ask builds
 * the IPP attribute requests that QueueState, CheckQueue and the polling loop read through Integer
 * and Text, and Why turns the first non-empty text into an error suffix. PrintOnQueue checks the
 * queue and submits the file, then either returns at once or polls every 200 ms until the job
 * completes, fails, is held or the wait runs out. Failures throw Error; a non-empty returned
 * string is a note that the job has not finished.
 */
#include "print/PrintQueue.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "graphics/Error.h"

namespace velmora::print {
namespace {

// velmora-tool is also the desktop's thumbnailer, started once for every file shown: libcups and
// the many libraries it needs are loaded only when a job goes to a queue.
#define VELMORA_CUPS_FUNCTIONS(X)                                                          \
  X(ippNewRequest)                                                                         \
  X(ippAddString)                                                                          \
  X(ippAddStrings)                                                                         \
  X(ippAddInteger) X(ippFindAttribute) X(ippGetInteger) X(ippGetString) X(ippGetBoolean)   \
      X(ippGetCount) X(ippDelete) X(cupsDoRequest) X(cupsLastError) X(cupsLastErrorString) \
          X(cupsAddOption) X(cupsFreeOptions) X(cupsPrintFile2) X(cupsCancelJob2)

// Holds one member per listed function, each typed from cups.h's own declaration, so calls keep
// their exact signatures.
struct CupsLibrary {
#define VELMORA_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  VELMORA_CUPS_FUNCTIONS(VELMORA_CUPS_POINTER)
#undef VELMORA_CUPS_POINTER
};

const CupsLibrary& Cups() {
  // The static is initialised once and thread-safely; when the lambda throws, it counts as
  // uninitialised and the next call tries again.
  static const CupsLibrary library = [] {
    // RTLD_NOW resolves every symbol at load, and RTLD_LOCAL keeps them out of the global
    // namespace. The handle is never closed, so the pointers stay valid for the rest of the
    // process.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      throw Error(std::string("Print: printing to a queue needs the CUPS library: ") + dlerror());
    CupsLibrary cups;
#define VELMORA_CUPS_LOAD(name)                                          \
  cups.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (cups.name == nullptr) throw Error("Print: the CUPS library lacks " #name);
    // Each listed name must be found; otherwise the load fails and names the missing function.
    VELMORA_CUPS_FUNCTIONS(VELMORA_CUPS_LOAD)
#undef VELMORA_CUPS_LOAD
    return cups;
  }();
  return library;
}

struct IppDeleter {
  void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// Asks the print service for attributes of the queue, or of one of its jobs. Returns nullptr
// when the service does not know the queue or job; throws when it cannot be asked.
Ipp Ask(const std::string& queue, int job_id, std::initializer_list<const char*> names) {
  const CupsLibrary& cups = Cups();
  // A job_id of 0 asks for the queue's attributes; any other value asks for that job's.
  ipp_t* request =
      cups.ippNewRequest(job_id ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES);
  const std::string uri = "ipp://localhost/printers/" + queue;
  // The queue is addressed by name on the local print service.
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  if (job_id) cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
  const std::vector<const char*> wanted(names);
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     int(wanted.size()), nullptr, wanted.data());
  // cupsDoRequest takes and frees the request, so only the response is owned here.
  Ipp response(cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  const ipp_status_t status = cups.cupsLastError();
  // Checking NOT_FOUND first makes an unknown queue, or a job the service has forgotten, read as
  // absent rather than as an error.
  if (status == IPP_STATUS_ERROR_NOT_FOUND) return nullptr;
  // A missing response, or any status above the last success code, counts as failure.
  if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE)
    throw Error(std::string("Print: cannot reach the print service: ") +
                cups.cupsLastErrorString());
  return response;
}

int Integer(ipp_t* ipp, const char* name) {
  ipp_attribute_t* attribute = Cups().ippFindAttribute(ipp, name, IPP_TAG_ZERO);
  // A missing attribute reads as 0, which matches no IPP job or printer state.
  return attribute ? Cups().ippGetInteger(attribute, 0) : 0;
}

// All values of a text or keyword attribute, "" for none.
std::string Text(ipp_t* ipp, const char* name) {
  const CupsLibrary& cups = Cups();
  ipp_attribute_t* attribute = cups.ippFindAttribute(ipp, name, IPP_TAG_ZERO);
  std::string text;
  for (int i = 0; attribute && i < cups.ippGetCount(attribute); ++i) {
    const char* value = cups.ippGetString(attribute, i, nullptr);
    // Empty values and the keyword "none" are skipped, so a reasons list holding only "none" gives
    // "".
    if (value == nullptr || *value == 0 || std::string_view(value) == "none") continue;
    text += (text.empty() ? "" : ", ") + std::string(value);
  }
  return text;
}

// ": why" from the first of the texts that says something, or "".
std::string Why(std::initializer_list<std::string> texts) {
  // The order of the texts sets their priority; callers put the state message before the reasons.
  for (const std::string& text : texts)
    if (!text.empty()) return ": " + text;
  return "";
}

// The queue's state; throws when the service does not know it.
Ipp QueueState(const std::string& queue) {
  Ipp printer = Ask(queue, 0,
                    {"printer-state", "printer-state-message", "printer-state-reasons",
                     "printer-is-accepting-jobs"});
  if (!printer) throw Error("Print: there is no print queue \"" + queue + "\"");
  return printer;
}

}  // namespace

void CheckQueue(const std::string& queue) {
  const std::string quoted = "\"" + queue + "\"";
  // CUPS queue names are printable, without blanks, slashes, quotes, '?' and '#'.
  if (queue.empty() || queue.size() > 127 ||
      queue.find_first_of("/\\?#'\" \t") != std::string::npos ||
      std::any_of(queue.begin(), queue.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32; }))
    throw Error("Print: " + quoted + " is no print queue name");
  // The name is validated before it goes into the request URI.
  const Ipp printer = QueueState(queue);
  const std::string why = Why(
      {Text(printer.get(), "printer-state-message"), Text(printer.get(), "printer-state-reasons")});
  // A queue that reports no accepting attribute is treated as accepting.
  ipp_attribute_t* accepting =
      Cups().ippFindAttribute(printer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (accepting && !Cups().ippGetBoolean(accepting, 0))
    throw Error("Print: the queue " + quoted + " is not accepting jobs" + why);
  if (Integer(printer.get(), "printer-state") == IPP_PSTATE_STOPPED)
    throw Error("Print: the printer of the queue " + quoted + " is stopped" + why);
}

std::string PrintOnQueue(const QueueJob& job) {
  const std::string quoted = "\"" + job.queue + "\"";
  CheckQueue(job.queue);
  const CupsLibrary& cups = Cups();
  const auto printer_state = [&] { return QueueState(job.queue); };

  cups_option_t* options = nullptr;
  // A count of 0 starts a new option array. The copies option is always sent; media only when
  // given.
  int count = cups.cupsAddOption("copies", std::to_string(job.copies).c_str(), 0, &options);
  if (!job.media.empty()) count = cups.cupsAddOption("media", job.media.c_str(), count, &options);
  const int id = cups.cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.pdf.c_str(),
                                     job.title.c_str(), count, options);
  // The options are freed before the result is checked, so a refusal throws without leaking them.
  cups.cupsFreeOptions(count, options);
  // A job id of 0 means the service refused the job.
  if (id == 0)
    throw Error("Print: the queue " + quoted + " refused the job: " + cups.cupsLastErrorString());
  // Without a wait, the job counts as done as soon as it is queued.
  if (job.wait_seconds == 0) return "";

  // Jobs are named queue-id, e.g. "office-42".
  const std::string name = job.queue + "-" + std::to_string(id);
  // Cancels the job on the service and always throws, so it never returns to the loop.
  const auto cancel_and_fail = [&](const std::string& what) {
    cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, 0);
    throw Error("Print: " + what + "; the job " + name + " was cancelled");
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(job.wait_seconds);
  while (true) {
    const Ipp state =
        Ask(job.queue, id, {"job-state", "job-state-reasons", "job-printer-state-message"});
    // A queue that keeps no history forgets a job as soon as it has finished.
    if (!state) return "";
    const std::string message = Text(state.get(), "job-printer-state-message");
    const std::string reasons = Text(state.get(), "job-state-reasons");
    switch (Integer(state.get(), "job-state")) {
      case IPP_JSTATE_COMPLETED:
        return "";
      case IPP_JSTATE_CANCELED:
      case IPP_JSTATE_ABORTED:
        // Cancelled and aborted jobs have already ended, so they are reported without a cancel.
        throw Error("Print: the printer could not print the job " + name + Why({message, reasons}));
      case IPP_JSTATE_STOPPED:
        cancel_and_fail("the printer stopped the job" + Why({message, reasons}));
        break;
      case IPP_JSTATE_HELD:
        // Held after the printer failed it (the queue retries later), or held on purpose.
        if (!message.empty())
          cancel_and_fail("the printer could not print the job" + Why({message}));
        // A job held with no printer message stays in the queue and comes back as a note with its
        // reasons.
        return "the job " + name + " is held in the queue " + quoted + Why({reasons});
      // Pending and processing jobs, and a reply without job-state, check whether the printer
      // itself stopped; if it did, the job is cancelled.
      default: {
        const Ipp printer = printer_state();
        if (Integer(printer.get(), "printer-state") == IPP_PSTATE_STOPPED)
          cancel_and_fail("the printer of the queue " + quoted + " stopped" +
                          Why({Text(printer.get(), "printer-state-message"), message}));
      }
    }
    // The deadline is checked after each poll, so at least one poll runs. With 5 seconds, about 25
    // polls of 200 ms run before the job is left queued with a note.
    if (std::chrono::steady_clock::now() >= deadline)
      return "the job " + name + " is still in the queue " + quoted;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

}  // namespace velmora::print
