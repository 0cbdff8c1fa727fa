"""./dev bench: prints `name value` lines."""

import statistics
import time

from dev import project
from emulator import Machine, user

KIB = 1024
SIZE_BUDGETS_KIB = {"driver_kib": ("VelkSetup.efi", 1536), "volume_kib": ("Volume.fv", 4096)}
FIRST_FRAME_BUDGET_MS = 1500
FIRST_FRAME_RUNS = 3
# As long as someone looks at the start-up prompt before pressing Del; setup prepares its pictures meanwhile.
PROMPT_SECONDS = 1


def sizes_fit():
    folder = project.build_shipped_files()
    fit = True
    for name, (file, budget) in SIZE_BUDGETS_KIB.items():
        size = -(-(folder / file).stat().st_size // KIB)
        print(name, size)
        if size > budget:
            print(f"{file} is over its budget of {budget} KiB.")
            fit = False
    return fit


def run_programs(names):
    targets = [f"{name}_bench" for name in names]
    folder = project.build("release", *targets)
    return all([project.succeeds(folder / target) for target in targets])


def time_first_frame():
    """From the log line ahead of `RunGraphicalSetup` until the screen shows the whole first page."""
    with Machine(project.BUILD / "bench-machine") as machine:
        user.set_timeout(machine, user.ENDLESS)
        machine.input_gap = 0
        machine.power_on()
        machine.wait_for_log(user.WAITING)
        time.sleep(PROMPT_SECONDS)
        machine.press("delete")
        machine.wait_for_log("Start-up: entering setup")
        start = time.monotonic()
        machine.wait_for_screen(user.shows_setup)
        return round((time.monotonic() - start) * 1000)


def first_frame_is_in_time():
    project.build("check", "images")
    milliseconds = statistics.median(time_first_frame() for _ in range(FIRST_FRAME_RUNS))
    print("qemu_first_frame_ms", milliseconds)
    if milliseconds > FIRST_FRAME_BUDGET_MS:
        print(f"The first frame is over its budget of {FIRST_FRAME_BUDGET_MS} ms.")
    return milliseconds <= FIRST_FRAME_BUDGET_MS


def run_benchmarks(name):
    if name:
        return first_frame_is_in_time() if name == "qemu" else run_programs([name])
    return all([sizes_fit(), run_programs(project.programs_in("tests/bench", "_bench")), first_frame_is_in_time()])
