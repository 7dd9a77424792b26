#pragma once
// The coroutine types of the standard library in use: <coroutine> where it exists, else the
// <experimental/coroutine> of older libc++ (the WebAssembly toolchain's), under one set of names.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine {
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
inline CoroutineHandle<> NoopCoroutine() noexcept { return std::noop_coroutine(); }
} // namespace Engine
#else
#include <experimental/coroutine>
namespace Engine {
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
using SuspendNever = std::experimental::suspend_never;
inline CoroutineHandle<> NoopCoroutine() noexcept { return std::experimental::noop_coroutine(); }
} // namespace Engine
#endif
