#pragma once

// The pipe reader releases this semaphore when the launcher reports an environment switch.
inline constexpr wchar_t kLaunchSemaphoreName[] = L"WaitLaunch";
