/*
 * Turns reported names and parameters into events and hands each one to the sinks in the order
 * they were added. Both ReportEvent forms leave the time empty and go through Deliver, which
 * stamps it once, so all sinks see the same time.
 */
#include "runtime/analytics/Analytics.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "runtime/analytics/FileAnalyticsSink.h"

namespace rt {
namespace {

// A random version-4 UUID.
std::string NewSession() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(byte(device));
  // The top four bits of byte 6 hold the version and the top two of byte 8 the variant: 0xff
  // becomes 0x4f and 0xbf.
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += fmt::format("{:02x}", b[i]);
  }
  return s;
}

}  // namespace

Analytics& Analytics::Instance() {
  // Never destroyed: events reported while other statics go away must still find it. The process's
  // exit writes out what the file sink has buffered.
  static Analytics* instance = new Analytics;
  return *instance;
}

Analytics::Analytics() : session_(NewSession()) {}

Analytics::~Analytics() {
  Flush();
}

void Analytics::ReportEvent(const std::string& name, AnalyticsParams params) {
  Deliver({"", session_, name, std::move(params)});
}

void Analytics::ReportEvent(const std::string& name) {
  // No value at all, which keeps an event without parameters distinct from one with an empty
  // dictionary.
  Deliver({"", session_, name, std::nullopt});
}

void Analytics::Deliver(AnalyticsEvent event) {
  event.ts = UtcTimestamp(clock_ ? clock_() : std::chrono::system_clock::now());
  for (auto& sink : sinks_) sink->Write(event);
}

void Analytics::Flush() {
  for (auto& sink : sinks_) sink->Flush();
}

void Analytics::AddSink(std::shared_ptr<AnalyticsSink> sink) {
  if (sink) sinks_.push_back(std::move(sink));
}

void Analytics::RemoveSink(const std::shared_ptr<AnalyticsSink>& sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Analytics::ClearSinks() {
  // Flushed first, because a dropped sink gets no later Flush from here.
  Flush();
  sinks_.clear();
}

std::shared_ptr<AnalyticsSink> Analytics::OpenFile(const std::filesystem::path& directory) {
  // Earlier file sinks are dropped so that events go to one file only; sinks of other kinds stay.
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(),
                              [](auto& s) { return dynamic_cast<FileAnalyticsSink*>(s.get()) != nullptr; }),
               sinks_.end());
  auto sink = std::make_shared<FileAnalyticsSink>(directory / FileAnalyticsSink::kFileName);
  sinks_.push_back(sink);
  return sink;
}

}  // namespace rt
