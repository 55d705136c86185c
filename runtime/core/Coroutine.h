#pragma once
// The standard coroutine names, wherever the standard library keeps them. Older libc++ releases
// (the one emscripten 3.1 ships) have them only in <experimental/coroutine>, under
// std::experimental, where clang also looks for coroutine_traits; we name them as std:: everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
