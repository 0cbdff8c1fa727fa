"""./dev bench: prints `name value` lines."""

from dev import project

KIB = 1024
SIZE_BUDGETS_KIB = {"driver_kib": ("VelkSetup.efi", 1536), "volume_kib": ("Volume.fv", 4096)}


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


def run_benchmarks(name):
    if name:
        return run_programs([name])
    return all([sizes_fit(), run_programs(project.programs_in("tests/bench", "_bench"))])
