-- Stock and value per item as on a date (movements up to and including that day), for a shop, a godown, a
-- department (with its sub-departments) or the whole company. Each movement is valued at its batch cost.
-- Parameters: :intCompanyId, :intDepartmentId, :intShopId, :intGodownId (0 = not restricted), :strOnDate
-- (yyyymmdd).
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:intDepartmentId AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
moves AS (
    SELECT m.ItemID, m.QtyIn - m.QtyOut AS Qty, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value
    FROM aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementDate <= substr(:strOnDate, 1, 4) || '-' || substr(:strOnDate, 5, 2) || '-' || substr(:strOnDate, 7, 2)
      AND ((coalesce(CAST(:intShopId AS INTEGER), 0) > 0 AND m.ShopID = CAST(:intShopId AS INTEGER))
        OR (coalesce(CAST(:intGodownId AS INTEGER), 0) > 0 AND m.GodownID = CAST(:intGodownId AS INTEGER))
        OR (coalesce(CAST(:intShopId AS INTEGER), 0) <= 0 AND coalesce(CAST(:intGodownId AS INTEGER), 0) <= 0 AND m.CompanyID = CAST(:intCompanyId AS INTEGER)
            AND (coalesce(CAST(:intDepartmentId AS INTEGER), 0) <= 0 OR coalesce(s.DepartmentID, g.DepartmentID) IN (SELECT id FROM dept))))
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       i.DID AS did, d.DName, sum(mv.Qty) AS Stock, sum(mv.Value) AS Value,
       CASE WHEN sum(mv.Qty) <> 0 THEN sum(mv.Value) / sum(mv.Qty) ELSE 0 END AS AverageCost
FROM moves mv
JOIN aItem i ON i.ItemID = mv.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aDistributorMaster d ON d.DID = i.DID
GROUP BY i.ItemID, c.ItemCategoryID, d.DID
HAVING sum(mv.Qty) <> 0
ORDER BY c.CategoryNameDescription, i.ItemCode
