"""The order of the machine tests: a pytest plugin that ./dev loads, so that the run ends on short tests."""

import pytest
from xdist.scheduler import LoadScheduling


def pytest_collection_modifyitems(items):
    items.sort(key=lambda item: not item.get_closest_marker("long"))


class InTurn(LoadScheduling):
    """Hands the tests out in their order, one to whichever worker is down to one. A worker holds the test that it runs
    and the one after it, which it must know before it starts."""

    TESTS_HELD = 2

    def schedule(self):
        if self.collection is None:
            if not self._check_nodes_have_same_collection():
                return
            self.collection = list(self.node2collection.values())[0]
            self.pending[:] = range(len(self.collection))
        for _ in range(self.TESTS_HELD):
            for node in self.nodes:
                self.check_schedule(node)

    def check_schedule(self, node, duration=0):
        if node.shutting_down:
            return
        if not self.pending:
            node.shutdown()
        elif len(self.node2pending[node]) < self.TESTS_HELD:
            self._send_tests(node, 1)


@pytest.hookimpl(optionalhook=True)
def pytest_xdist_make_scheduler(config, log):
    return InTurn(config, log)
