#!/usr/bin/env python3
"""The arithmetic and the reading of scripts/ratios: medians and ranges, ratios round by round,
goals, and what it reads from Google Benchmark, callgrind and the client. No figure is measured."""
import importlib.machinery
import importlib.util
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
loader = importlib.machinery.SourceFileLoader("ratios", os.path.join(ROOT, "scripts", "ratios"))
spec = importlib.util.spec_from_loader("ratios", loader)
ratios = importlib.util.module_from_spec(spec)
loader.exec_module(ratios)


class SpreadTest(unittest.TestCase):
    def test_median_and_range(self):
        cases = [
            ([3.0], 3.0, 3.0, 3.0, "3.00x"),
            ([3.4, 3.0, 3.2], 3.2, 3.0, 3.4, "3.20x (3.00-3.40)"),
            ([1.0, 4.0, 2.0, 3.0], 2.5, 1.0, 4.0, "2.50x (1.00-4.00)"),
            ([412.0, 388.0, None, 401.0], 401.0, 388.0, 412.0, "401x (388-412)"),
            ([0.0421, 0.05], 0.04605, 0.0421, 0.05, "0.046x (0.042-0.050)"),
        ]
        for values, median, low, high, text in cases:
            with self.subTest(values=values):
                s = ratios.Spread(values)
                self.assertAlmostEqual(s.median, median)
                self.assertEqual((s.low, s.high), (low, high))
                self.assertEqual(s.text("x"), text)

    def test_no_values_is_an_error(self):
        with self.assertRaises(ValueError):
            ratios.Spread([None])

    def test_ratios_pair_the_rounds(self):
        self.assertEqual(ratios.ratios([6.0, 9.0], [2.0, 3.0]), [3.0, 3.0])
        with self.assertRaises(ValueError):
            ratios.ratios([1.0], [1.0, 2.0])


class GoalTest(unittest.TestCase):
    def test_goals(self):
        cases = [
            (2.4, ("<=", 2.5), True), (2.5, ("<=", 2.5), True), (2.6, ("<=", 2.5), False),
            (450, (">=", 400), True), (399, (">=", 400), False),
        ]
        for value, goal, met in cases:
            with self.subTest(value=value, goal=goal):
                self.assertEqual(ratios.goal_met(value, goal), met)

    def test_row_prints_the_goal_and_the_verdict_of_the_median(self):
        line = ratios.row("frame / twin", ratios.Spread([2.0, 2.6, 3.0]), "x", ("<=", 2.5))
        self.assertIn("2.60x (2.00-3.00)", line)
        self.assertIn("goal ≤ 2.5x: not met", line)
        line = ratios.row("max RSS", ratios.Spread([44.0]), " MiB", ("<=", 45), "a note")
        self.assertIn("goal ≤ 45 MiB: met", line)
        self.assertTrue(line.endswith("[a note]"))


class ParseTest(unittest.TestCase):
    def test_benchmark_json_reads_cpu_times_in_microseconds(self):
        text = """{"context": {}, "benchmarks": [
          {"name": "BM_A", "run_name": "BM_A", "run_type": "iteration", "cpu_time": 42000.0,
           "time_unit": "ns"},
          {"name": "BM_B", "run_name": "BM_B", "run_type": "iteration", "cpu_time": 3.5,
           "time_unit": "ms"},
          {"name": "BM_A", "run_name": "BM_A", "run_type": "iteration", "cpu_time": 44.0,
           "time_unit": "us"},
          {"name": "BM_A_median", "run_name": "BM_A", "run_type": "aggregate",
           "cpu_time": 1.0, "time_unit": "us"}]}"""
        self.assertEqual(ratios.parse_benchmark_json(text), {"BM_A": [42.0, 44.0],
                                                             "BM_B": [3500.0]})

    def test_callgrind_calls_sum_the_calls_into_the_function(self):
        # Names are given once with their number, then by number alone; the cost line after
        # calls= holds the inclusive cost of those calls.
        text = "\n".join([
            "events: Ir",
            "fn=(1) main",
            "10 5",
            "cfn=(2) engine::Runtime::Step(float)",
            "calls=3 0x10",
            "12 3000",
            "cfn=(3) helper()",
            "calls=1 0x20",
            "13 77",
            "fn=(4) other()",
            "cfn=(2)",
            "calls=2 0x10",
            "20 1000",
            "fn=(2)",
            "1 400",
        ])
        self.assertEqual(ratios.parse_callgrind_calls(text, r"^engine::Runtime::Step\("),
                         (5, 4000))
        self.assertEqual(ratios.parse_callgrind_calls(text, r"^helper"), (1, 77))
        self.assertEqual(ratios.parse_callgrind_calls(text, r"^nothing"), (0, 0))

    def test_callgrind_total_and_the_match_line(self):
        self.assertEqual(ratios.parse_collected("==1== Events    : Ir\n==1== Collected : 123456\n"),
                         123456)
        self.assertIsNone(ratios.parse_collected("nothing"))
        line = "match over: PLAYER_2 won (core destroyed) after 15 rounds, 400.9 s of game time in 4.1 s"
        self.assertEqual(ratios.parse_match_line(line), 400.9)
        self.assertIsNone(ratios.parse_match_line("match over"))


if __name__ == "__main__":
    unittest.main(verbosity=1)
