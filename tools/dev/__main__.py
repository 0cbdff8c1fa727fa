"""Builds, runs and tests Velk Setup. VELK_JOBS limits how many things run at once."""

import argparse
import sys

from dev import benchmarks, coverage, fuzzing, project, running, style, testing

DEFAULT_FUZZ_SECONDS = 60


def run(options):
    return running.run_machine(options.fresh)


def build(options):
    if options.targets:
        project.build("check", *options.targets)
    else:
        project.build_shipped_files()
        print("\n".join(str((project.DIST / name).relative_to(project.ROOT)) for name in project.SHIPPED_FILES))
    return True


def test(options):
    return testing.run_tests(options.selection, options.arguments)


def fuzz(options):
    names = fuzzing.all_fuzzers() if options.name == "all" else [options.name.removesuffix("_fuzzer")]
    return all(fuzzing.fuzz(names, options.seconds))


def bench(options):
    return benchmarks.run_benchmarks(options.name and options.name.removesuffix("_bench"))


def lint(options):
    return all([*testing.test_style(), style.is_tidy(options.paths)])


def report_coverage(_options):
    return coverage.report()


def reformat(_options):
    style.reformat()
    return True


def make_parser():
    parser = argparse.ArgumentParser(prog="./dev", description=__doc__)
    commands = parser.add_subparsers(required=True, metavar="COMMAND")

    def add(name, action, description):
        command = commands.add_parser(name, help=description, description=description)
        command.set_defaults(action=action)
        return command

    command = add("run", run, "build the system and boot it in QEMU")
    command.add_argument("--fresh", action="store_true", help="forget the variables and drives of earlier runs")
    command = add("test", test, "run all checks and tests, or some of them")
    command.add_argument("selection", nargs="?", help=f"a folder of tests/, or one of {', '.join(testing.STAGES)}")
    command.add_argument("arguments", nargs=argparse.REMAINDER, help="a pattern of test names, or pytest's options")
    command = add("build", build, "leave the driver, its firmware file and the reference board in build/dist")
    command.add_argument("targets", nargs="*", help="build only these targets, in build/check")
    command = add("bench", bench, "print the sizes of the images and run the benchmarks")
    command.add_argument("name", nargs="?", help="run only this benchmark")
    command = add("fuzz", fuzz, "run the fuzzers")
    command.add_argument("name", nargs="?", default="all", help="one fuzzer, or all")
    command.add_argument("seconds", nargs="?", type=int, default=DEFAULT_FUZZ_SECONDS, help="the time for each")
    command = add("lint", lint, "check the format, the layers and the reasons of Ignore, and run clang-tidy")
    command.add_argument("paths", nargs="*", help="run clang-tidy only on these files or folders")
    add("coverage", report_coverage, "measure which lines of the product the host tests run")
    add("format", reformat, "format the C++ sources")
    return parser


def main():
    options = make_parser().parse_args()
    try:
        sys.exit(0 if options.action(options) else 1)
    except KeyboardInterrupt:
        sys.exit("Interrupted.")


main()
